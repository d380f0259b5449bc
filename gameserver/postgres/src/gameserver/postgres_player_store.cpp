/*
 * Runs player transactions on a bounded pool of database sessions, after migrating the schema once
 * at construction. Transact borrows a session through Take, and the lease's deleter, Giver, hands
 * it back or drops it. The mutex guards the idle list and the open count, and the condition
 * variable wakes a waiter when either changes in its favour.
 */
#include "gameserver/postgres_player_store.h"

#include <fmt/format.h>

#include <algorithm>
#include <random>
#include <thread>

#include "gameserver/storage_error.h"
#include "gameserver/store_schema.h"

namespace gameserver {
namespace {

// The key of the advisory lock that migrations of the database take ("zorv").
constexpr std::int64_t kMigrationLock = 0x7A6F7276;

void Migrate(PostgresConnection& connection, const StoreAddress& address, bool create) {
    connection.InTransaction([&] {
        // Another server may be migrating the same database: wait for it, however long it takes.
        connection.Execute("SET LOCAL lock_timeout = 0");
        connection.Execute(fmt::format("SELECT pg_advisory_xact_lock({})", kMigrationLock));
        // Checked under the lock, so a store another server is just creating is seen once that
        // server commits. Throwing rolls back and frees the lock.
        if (!create && connection.QueryText("SELECT to_regclass('schema_version') IS NULL") == "t") {
            throw StorageError(
                fmt::format("no store in the database {}: it has no schema_version table", address.Masked()));
        }
        StoreSchema::Migrate(connection, SqlDialect::Postgres);
    });
}

// A short pause, longer with each try and never the same for two racers, before running again a
// transaction that lost a race.
void PauseBeforeTry(int attempt) {
    thread_local std::minstd_rand random{std::random_device{}()};
    // In microseconds: up to 1 ms after the first try, up to 4 ms after the fourth.
    std::uniform_int_distribution<int> spread(0, 1000 * attempt);
    std::this_thread::sleep_for(std::chrono::microseconds(spread(random)));
}

}  // namespace

// A connection count below 1 becomes 1, as Take could otherwise never open a session.
PostgresPlayerStore::PostgresPlayerStore(StoreAddress address, const StoreSettings& settings)
    : m_Address(std::move(address)),
      m_BusyTimeout(settings.mBusyTimeout),
      m_Limit(std::max(1, settings.mConnections)) {
    PostgresConnection connection(m_Address, m_BusyTimeout);
    Migrate(connection, m_Address, settings.mCreate);
}

void PostgresPlayerStore::Giver::operator()(PostgresSession* session) const {
    // Declared before the lock so that it is destroyed after it: a dropped session closes its
    // connection with the mutex already free.
    std::unique_ptr<PostgresSession> owned(session);
    std::lock_guard lock(mStore->m_Mutex);
    if (owned->Connection().Usable()) {
        mStore->m_Idle.push_back(std::move(owned));
    } else {
        --mStore->m_Open;
    }
    mStore->m_Returned.notify_one();
}

PostgresPlayerStore::Lease PostgresPlayerStore::Take() {
    std::unique_lock lock(m_Mutex);
    if (!m_Returned.wait_for(lock, m_BusyTimeout, [this] { return !m_Idle.empty() || m_Open < m_Limit; })) {
        throw StorageError("every connection to the database is busy");
    }
    if (!m_Idle.empty()) {
        Lease session(m_Idle.back().release(), Giver{this});
        m_Idle.pop_back();
        return session;
    }
    // The slot is counted before unlocking, so others can't exceed the limit while this thread
    // connects without holding the mutex. A failed connect gives the slot back and wakes a waiter.
    ++m_Open;
    lock.unlock();
    try {
        return Lease(new PostgresSession(m_Address, m_BusyTimeout), Giver{this});
    } catch (...) {
        lock.lock();
        --m_Open;
        m_Returned.notify_one();
        throw;
    }
}

void PostgresPlayerStore::Transact(const std::function<void(PlayerTransaction&)>& work) {
    for (int attempt = 1;; ++attempt) {
        try {
            // The lease ends with this statement, even on a throw, so no session is held during
            // the pause. The work may run several times and must not build on what a failed try
            // left in memory.
            Take()->Transact(work);
            return;
        } catch (const StorageError& error) {
            if (!error.IsConflict() || attempt == kAttempts) {
                throw;
            }
        }
        PauseBeforeTry(attempt);
    }
}

int PostgresPlayerStore::SchemaVersion() {
    return StoreSchema::StoredVersion(Take()->Connection());
}

}  // namespace gameserver
