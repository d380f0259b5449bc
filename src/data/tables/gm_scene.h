// One scene: its asset and background music. No table of this game is loaded into it.
#pragma once

#include <string>
#include <tuple>

#include "data/tables/data_row.h"

namespace zorvek {

class GMScene : public DataRow<GMScene> {
  public:
    std::string AssetName;
    int BackgroundMusicId = 0;  // a sound table id

    static constexpr auto Fields() {
        return std::tuple{DataRowField{"AssetName", &GMScene::AssetName},
                          DataRowField{"BackgroundMusicId", &GMScene::BackgroundMusicId}};
    }
};

}  // namespace zorvek
