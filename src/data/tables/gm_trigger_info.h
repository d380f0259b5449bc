// One trigger of the trigger system: event, condition and action.
#pragma once

#include <string>
#include <tuple>

#include "data/tables/data_row.h"

namespace zorvek {

class GMTriggerInfo : public DataRow<GMTriggerInfo> {
  public:
    std::string ConditionLambda;  // condition expression text
    int ConditionSwitch = 0;      // 0: the condition is ignored
    std::string ActionName;       // action class, looked up as "Zorvek." + name
    int ActionId = 0;
    int Count = 0;  // the action runs on every Count-th matching event
    float Delay = 0.0f;
    int EventType = 0;
    int TargetId = 0;  // 0: any entity
    int Priority = 0;
    std::string Desc;

    static constexpr auto Fields() {
        return std::tuple{DataRowField{"ConditionLambda", &GMTriggerInfo::ConditionLambda},
                          DataRowField{"ConditionSwitch", &GMTriggerInfo::ConditionSwitch},
                          DataRowField{"ActionName", &GMTriggerInfo::ActionName},
                          DataRowField{"ActionId", &GMTriggerInfo::ActionId},
                          DataRowField{"Count", &GMTriggerInfo::Count},
                          DataRowField{"Delay", &GMTriggerInfo::Delay},
                          DataRowField{"EventType", &GMTriggerInfo::EventType},
                          DataRowField{"TargetId", &GMTriggerInfo::TargetId},
                          DataRowField{"Priority", &GMTriggerInfo::Priority},
                          DataRowField{"Desc", &GMTriggerInfo::Desc}};
    }
};

}  // namespace zorvek
