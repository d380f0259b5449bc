// One sound or music clip: its asset and its volume within its sound group.
#pragma once

#include <string>
#include <tuple>

#include "data/tables/data_row.h"

namespace zorvek {

class GMSound : public DataRow<GMSound> {
  public:
    std::string AssetName;
    float Volume = 0.0f;

    static constexpr auto Fields() {
        return std::tuple{DataRowField{"AssetName", &GMSound::AssetName},
                          DataRowField{"Volume", &GMSound::Volume}};
    }
};

}  // namespace zorvek
