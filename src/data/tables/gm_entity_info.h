// One kind of scene entity: its type id and template asset.
#pragma once

#include <string>
#include <tuple>

#include "data/tables/data_row.h"

namespace zorvek {

class GMEntityInfo : public DataRow<GMEntityInfo> {
  public:
    std::string AssetName;

    static constexpr auto Fields() { return std::tuple{DataRowField{"AssetName", &GMEntityInfo::AssetName}}; }
};

}  // namespace zorvek
