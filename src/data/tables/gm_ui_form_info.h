// One UI form: its template asset, UI group and opening flags.
#pragma once

#include <string>
#include <tuple>

#include "data/tables/data_row.h"

namespace zorvek {

class GMUIFormInfo : public DataRow<GMUIFormInfo> {
  public:
    std::string AssetName;
    std::string UIGroupName;
    bool AllowMultiInstance = false;
    bool PauseCoveredUIForm = false;  // opening it pauses the forms it covers

    static constexpr auto Fields() {
        return std::tuple{DataRowField{"AssetName", &GMUIFormInfo::AssetName},
                          DataRowField{"UIGroupName", &GMUIFormInfo::UIGroupName},
                          DataRowField{"AllowMultiInstance", &GMUIFormInfo::AllowMultiInstance},
                          DataRowField{"PauseCoveredUIForm", &GMUIFormInfo::PauseCoveredUIForm}};
    }
};

}  // namespace zorvek
