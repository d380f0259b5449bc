// The server's storage of players and the balance ledger, behind one interface: a SQLite file or a
// PostgreSQL database.
#pragma once

#include <functional>
#include <memory>

#include "gameserver/player_transaction.h"
#include "gameserver/store_settings.h"

namespace gameserver {

class PlayerStore {
  public:
    virtual ~PlayerStore() = default;

    // Runs `work` inside one transaction: committed when it returns, rolled back when it throws (and
    // the exception passed on). Safe to call from many threads at once. Where a store can lose a
    // race to another process's transaction, `work` runs again from the start, a bounded number of
    // times, with nothing of the earlier try kept: it sets its results afresh on every run. A store
    // that cannot carry it out throws StorageError, with nothing committed.
    virtual void Transact(const std::function<void(PlayerTransaction&)>& work) = 0;

    // The version of the schema the store is at.
    virtual int SchemaVersion() = 0;
};

// Opens the store a server runs on; throws StorageError when it cannot.
using StoreOpener = std::function<std::unique_ptr<PlayerStore>(const StoreSettings& settings)>;

}  // namespace gameserver
