// Turns one posted command body into its reply: decoding, envelope checks and dispatch by name.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "gameserver/command_result.h"
#include "gameserver/request_envelope.h"

namespace gameserver {

using CommandFunction = std::function<CommandResult(const RequestEnvelope&)>;

// What goes back over HTTP, and what the request log says about it.
struct CommandOutcome {
    int mHttpStatus = 200;
    std::string mBody;
    std::string mCommand;
    std::string mPlayerId;
    int mError = 0;       // 0 on success, else the failure code sent
    std::string mDetail;  // why it failed, for the log only
};

class CommandProcessor {
  public:
    static constexpr std::size_t kMaxBodyBytes = 64 * 1024;

    // Registers (or replaces) the handler of one command name. Not thread-safe: register
    // everything before serving.
    void Register(std::string name, CommandFunction handler);

    // `pathCommand` is the name from the address (<command>.action); `body` the raw posted body.
    // Safe to call from many threads at once once registration is done.
    CommandOutcome Handle(std::string_view pathCommand, std::string_view body) const;

    // The answer to a body over kMaxBodyBytes, which is not even read.
    static CommandOutcome TooLarge(std::string_view pathCommand);
    // The answer to a request refused before it could be read: no envelope, so no timestamp.
    static CommandOutcome Refused(int httpStatus, std::string_view pathCommand, ErrorCode code,
                                  std::string detail);

  private:
    std::map<std::string, CommandFunction, std::less<>> m_Handlers;
};

}  // namespace gameserver
