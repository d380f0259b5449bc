/*
 * Picks the store by the address's kind: Postgres gets the whole address, and every other kind
 * falls to SQLite, which gets only its target.
 */
#include "gameserver/open_player_store.h"

#include "gameserver/postgres_player_store.h"
#include "gameserver/sqlite_player_store.h"

namespace gameserver {

std::unique_ptr<PlayerStore> OpenPlayerStore(const StoreAddress& address, const StoreSettings& settings) {
    if (address.mKind == StoreAddress::Kind::Postgres) {
        return std::make_unique<PostgresPlayerStore>(address, settings);
    }
    return std::make_unique<SqlitePlayerStore>(address.mTarget, settings);
}

}  // namespace gameserver
