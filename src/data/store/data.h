// Base of game data that loads itself from the store under its own key and saves itself there.
#pragma once

#include <memory>
#include <string>

#include "data/store/data_access_manager.h"
#include "data/store/data_manager.h"
#include "data/store/i_data.h"
#include "engine/json_record.h"

namespace zorvek {

// T derives from Data<T>, lists its stored fields with ZV_JSON_RECORD and names its key in
// name(). A T with a non-public default constructor declares `friend class Data<T>;`.
template <typename T>
class Data : public IData {
  public:
    // Made on first use: a new T, replaced by the one stored under its name when that text is
    // not empty (an unreadable text is kept aside as DataAccessManager::GetData does), and
    // registered with DataManager. Later calls give the same object until Reset.
    static std::shared_ptr<T> Instance() {
        std::shared_ptr<T>& instance = Held();
        if (instance == nullptr) {
            std::shared_ptr<T> made(new T());
            const std::string key = made->name();
            const std::string text = DataAccessManager::Store().GetString(key);
            if (!text.empty()) {
                DataAccessManager::ReadRecord(key, text, *made);
            }
            instance = made;
            DataManager::Instance().Register(std::move(made));
        }
        return instance;
    }

    // The store key of this data.
    virtual std::string name() const = 0;

    void Save() override { DataAccessManager::SaveData(name(), static_cast<const T&>(*this), false); }

    // Unregisters and forgets the instance: the next Instance() loads it from the store again.
    // Holders of the old object keep it alive but it is no longer saved with the others.
    void Reset() {
        DataManager::Instance().Unregister(this);
        if (Held().get() == this) {
            // May destroy this object when nothing else holds it, so nothing may follow.
            Held().reset();
        }
    }

  protected:
    Data() = default;

  private:
    static std::shared_ptr<T>& Held() {
        static std::shared_ptr<T> instance;
        return instance;
    }
};

}  // namespace zorvek
