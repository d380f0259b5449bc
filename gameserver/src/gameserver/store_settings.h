// How a player store is opened: waits, connections, and whether it may be created.
#pragma once

#include <chrono>

namespace gameserver {

struct StoreSettings {
    static constexpr std::chrono::milliseconds kDefaultBusyTimeout{5000};

    // How long a transaction waits for another process: for the SQLite file's writer, or for a
    // PostgreSQL row another transaction holds. Then it fails with StorageError.
    std::chrono::milliseconds mBusyTimeout = kDefaultBusyTimeout;
    // PostgreSQL: the connections the store keeps open at most, one per thread that transacts.
    int mConnections = 1;
    // False: a store that does not exist yet is refused rather than created empty.
    bool mCreate = true;
};

}  // namespace gameserver
