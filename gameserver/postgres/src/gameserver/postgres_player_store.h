// The player store in a PostgreSQL database, which several server processes may share.
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "gameserver/player_store.h"
#include "gameserver/postgres_session.h"
#include "gameserver/store_address.h"

namespace gameserver {

class PostgresPlayerStore : public PlayerStore {
  public:
    // How many times a transaction runs before a conflict with other transactions fails it.
    static constexpr int kAttempts = 5;

    // Connects and brings the schema up to date under the database's migration lock, so that of
    // several servers starting at once one migrates and the others wait for it and find it done.
    // Throws StorageError when the database cannot be reached, is of a newer schema or, when
    // `settings` may not create it, holds no store.
    PostgresPlayerStore(StoreAddress address, const StoreSettings& settings);

    // Each transaction takes a connection of its own (up to the settings' count; then it waits for
    // one up to the busy time-out) and runs READ COMMITTED: every rule is decided on rows it has locked
    // (the player's, a withdrawal's) and on what the schema holds. One that loses a race to another
    // transaction (a deadlock, a unique key taken meanwhile) is rolled back and run again, up to
    // kAttempts times in all.
    void Transact(const std::function<void(PlayerTransaction&)>& work) override;

    int SchemaVersion() override;

  private:
    // Returns a session to the idle ones, or drops it when its connection is no longer usable.
    struct Giver {
        PostgresPlayerStore* mStore = nullptr;
        void operator()(PostgresSession* session) const;
    };
    using Lease = std::unique_ptr<PostgresSession, Giver>;

    // An idle session, or a new one while fewer than the limit are open.
    Lease Take();

    const StoreAddress m_Address;
    const std::chrono::milliseconds m_BusyTimeout;
    const int m_Limit;
    std::mutex m_Mutex;
    std::condition_variable m_Returned;
    std::vector<std::unique_ptr<PostgresSession>> m_Idle;
    int m_Open = 0;  // sessions idle or taken
};

}  // namespace gameserver
