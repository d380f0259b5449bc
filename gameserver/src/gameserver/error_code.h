// Failure codes the server puts into a failure reply's {"error":N}.
#pragma once

namespace gameserver {

// 1 to 4 are the cash commands' own refusals; the codes below start at 100 so they never clash.
enum class ErrorCode : int {
    MalformedRequest = 100,       // bad encoding, no "requestMsg=", bad JSON, missing or mistyped member
    UnknownCommand = 101,         // no such command
    RequestTooLarge = 102,        // body over the size limit
    PlayerNotFound = 103,         // the named player id does not exist (or none was named)
    PlayerOfAnotherDevice = 104,  // the player id was created by another device
    ServerFailure = 105,          // storage or another inner failure; nothing was committed
};

constexpr int ToInt(ErrorCode code) {
    return static_cast<int>(code);
}

// A few words for the request log.
constexpr const char* Describe(ErrorCode code) {
    switch (code) {
        case ErrorCode::MalformedRequest:
            return "malformed request";
        case ErrorCode::UnknownCommand:
            return "unknown command";
        case ErrorCode::RequestTooLarge:
            return "request too large";
        case ErrorCode::PlayerNotFound:
            return "player not found";
        case ErrorCode::PlayerOfAnotherDevice:
            return "player belongs to another device";
        case ErrorCode::ServerFailure:
            return "server failure";
    }
    return "error";
}

}  // namespace gameserver
