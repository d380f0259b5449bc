// The registry of self-saving data objects, saved together when the application leaves the foreground.
#pragma once

#include <memory>
#include <vector>

#include "core/singleton.h"
#include "data/store/i_data.h"

namespace zorvek {

class DataManager : public Singleton<DataManager> {
  public:
    // Registration order is save order; registering an object twice keeps one place.
    void Register(std::shared_ptr<IData> data);
    void Unregister(const IData* data);
    const std::vector<std::shared_ptr<IData>>& datas() const { return mDatas; }

  private:
    friend class Singleton<DataManager>;
    DataManager() = default;

    std::vector<std::shared_ptr<IData>> mDatas;
};

}  // namespace zorvek
