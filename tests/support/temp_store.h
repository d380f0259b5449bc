// Test helper: a store file in a fresh folder, made the current store of DataAccessManager while alive.
#pragma once

#include <memory>

#include "data/store/data_access_manager.h"
#include "engine/kv_store.h"
#include "support/temp_dir.h"

namespace zorvek::test {

class TempStore {
  public:
    TempStore() { Open(); }
    ~TempStore() { DataAccessManager::SetStore(nullptr); }
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

    // Closes the file and opens it again, as the next start of the game would.
    void Reopen() {
        DataAccessManager::SetStore(nullptr);
        mStore.reset();
        Open();
    }
    engine::KvStore& Store() { return *mStore; }
    const TempDir& Dir() const { return mDir; }

  private:
    void Open() {
        mStore = std::make_unique<engine::KvStore>(mDir.File("store.db"));
        DataAccessManager::SetStore(mStore.get());
    }

    TempDir mDir;
    std::unique_ptr<engine::KvStore> mStore;
};

}  // namespace zorvek::test
