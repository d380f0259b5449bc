// Opens the player store an address names: a SQLite file or a PostgreSQL database.
#pragma once

#include <memory>

#include "gameserver/player_store.h"
#include "gameserver/store_address.h"

namespace gameserver {

// Throws StorageError when the store cannot be opened.
std::unique_ptr<PlayerStore> OpenPlayerStore(const StoreAddress& address, const StoreSettings& settings);

}  // namespace gameserver
