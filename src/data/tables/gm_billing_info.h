// One billing item of the native pay call.
#pragma once

#include <tuple>

#include "data/tables/data_row.h"

namespace zorvek {

class GMBillingInfo : public DataRow<GMBillingInfo> {
  public:
    int PayIdx = 0;  // product index passed to the native pay call
    int Type = 0;
    int RMB = 0;  // amount in yuan
    float USD = 0.0f;
    int Dimond = 0;  // diamond count
    int Count = 0;
    int Mark = 0;

    static constexpr auto Fields() {
        return std::tuple{
            DataRowField{"PayIdx", &GMBillingInfo::PayIdx}, DataRowField{"Type", &GMBillingInfo::Type},
            DataRowField{"RMB", &GMBillingInfo::RMB},       DataRowField{"USD", &GMBillingInfo::USD},
            DataRowField{"Dimond", &GMBillingInfo::Dimond}, DataRowField{"Count", &GMBillingInfo::Count},
            DataRowField{"Mark", &GMBillingInfo::Mark}};
    }
};

}  // namespace zorvek
