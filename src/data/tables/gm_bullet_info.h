// A projectile description; no table of this game is loaded into it.
#pragma once

#include <tuple>

#include "data/tables/data_row.h"
#include "data/tables/int_list.h"

namespace zorvek {

class GMBulletInfo : public DataRow<GMBulletInfo> {
  public:
    float Size = 0.0f;
    float Radius = 0.0f;
    int HitType = 0;
    int HitActionId = 0;
    int HideActionId = 0;
    // Carries both the parsed integers and the cell's source text, so code that changes Values
    // must also clear Text, or StoredText returns the old text.
    IntList ActionIds;

    // The order here is the column order for parsing, writing and dumping, so moving an entry
    // changes how existing tables are read. The names become the JSON keys.
    static constexpr auto Fields() {
        return std::tuple{DataRowField{"Size", &GMBulletInfo::Size},
                          DataRowField{"Radius", &GMBulletInfo::Radius},
                          DataRowField{"HitType", &GMBulletInfo::HitType},
                          DataRowField{"HitActionId", &GMBulletInfo::HitActionId},
                          DataRowField{"HideActionId", &GMBulletInfo::HideActionId},
                          DataRowField{"ActionIds", &GMBulletInfo::ActionIds}};
    }
};

}  // namespace zorvek
