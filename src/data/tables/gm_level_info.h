// A level description (loaded, not read by the game).
#pragma once

#include <tuple>

#include "data/tables/data_row.h"

namespace zorvek {

class GMLevelInfo : public DataRow<GMLevelInfo> {
  public:
    int TypeNum = 0;  // block type count
    int SizeX = 0;
    int SizeY = 0;

    static constexpr auto Fields() {
        return std::tuple{DataRowField{"TypeNum", &GMLevelInfo::TypeNum},
                          DataRowField{"SizeX", &GMLevelInfo::SizeX},
                          DataRowField{"SizeY", &GMLevelInfo::SizeY}};
    }
};

}  // namespace zorvek
