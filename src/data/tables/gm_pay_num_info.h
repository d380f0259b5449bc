// One withdrawal amount offered to the player.
#pragma once

#include <tuple>

#include "data/tables/data_row.h"

namespace zorvek {

class GMPayNumInfo : public DataRow<GMPayNumInfo> {
  public:
    int PayType = 0;  // 0: new players only; any other value: everyone
    int CashNum = 0;  // amount in cents

    static constexpr auto Fields() {
        return std::tuple{DataRowField{"PayType", &GMPayNumInfo::PayType},
                          DataRowField{"CashNum", &GMPayNumInfo::CashNum}};
    }
};

}  // namespace zorvek
