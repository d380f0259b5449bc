// The parts of a server reply text that matching needs: command name, serial and data.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zorvek {

struct ReplyEnvelope {
    // "command" of "responseMsg", or "cmd" when "command" is absent.
    std::string mCommand;
    // Text form of "timestamp" (a string's content, a number's digits); empty when absent.
    std::string mTimestamp;
    // "data" written back as compact JSON; empty when absent.
    std::string mData;

    // None when the text does not parse as JSON or "responseMsg" is not an object; all parts
    // empty when it has no "responseMsg".
    static std::optional<ReplyEnvelope> Parse(std::string_view text);
    // The text parses and its "responseMsg" is a JSON array.
    static bool IsArrayReply(std::string_view text);
};

}  // namespace zorvek
