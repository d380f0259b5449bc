// Status handed to every asynchronous handler: server-command replies and native answers.
#pragma once

namespace zorvek {

enum class CallBackStatus : int {
    CALL_SUCCESS = 1,
    CALL_FALIED = 2,
    CALL_SURE = 3,
    CALL_CANCEL = 4,
    CALL_GO = 5,
    CALL_LOADFALIED = 6,
    CALL_ERROR = 7,
    CALL_AD_SHOW = 8,
    CALL_AD_CLICK = 9,
};

}  // namespace zorvek
