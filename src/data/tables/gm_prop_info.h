// A prop description (loaded, not read by the game).
#pragma once

#include <string>
#include <tuple>

#include "data/tables/data_row.h"

namespace zorvek {

class GMPropInfo : public DataRow<GMPropInfo> {
  public:
    int Collision = 0;
    int Type = 0;
    std::string PropName;     // display name
    std::string PropIconUrl;  // icon address

    static constexpr auto Fields() {
        return std::tuple{DataRowField{"Collision", &GMPropInfo::Collision},
                          DataRowField{"Type", &GMPropInfo::Type},
                          DataRowField{"PropName", &GMPropInfo::PropName},
                          DataRowField{"PropIconUrl", &GMPropInfo::PropIconUrl}};
    }
};

}  // namespace zorvek
