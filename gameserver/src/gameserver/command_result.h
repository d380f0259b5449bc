// What one command's handler answers: the reply data, or a failure code.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "gameserver/error_code.h"
#include "gameserver/json_value.h"

namespace gameserver {

struct CommandResult {
    Json mData = Json::object();      // success data; never begins with "error"
    std::optional<ErrorCode> mError;  // set on failure
    std::string mPlayerId;            // the player concerned, for the request log

    static CommandResult Success(Json data, std::string playerId) {
        return {std::move(data), std::nullopt, std::move(playerId)};
    }
    static CommandResult Failure(ErrorCode code, std::string playerId) {
        return {Json::object(), code, std::move(playerId)};
    }
};

}  // namespace gameserver
