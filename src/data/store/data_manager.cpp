/*
 * Keeps shared ownership of registered data in a list without nulls or duplicates, matched by
 * address, so unregistering may destroy the object.
 */
#include "data/store/data_manager.h"

#include <algorithm>

namespace zorvek {

void DataManager::Register(std::shared_ptr<IData> data) {
    if (data != nullptr && std::ranges::find(mDatas, data) == mDatas.end()) {
        mDatas.push_back(std::move(data));
    }
}

void DataManager::Unregister(const IData* data) {
    std::erase_if(mDatas, [data](const std::shared_ptr<IData>& held) { return held.get() == data; });
}

}  // namespace zorvek
