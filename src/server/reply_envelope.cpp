/*
 * Pulls the command name, timestamp and data out of a server reply without interpreting the data.
 * Parse keeps each message field as raw JSON text, then TextForm unquotes strings and Compact
 * strips layout, so replies that differ only in spacing give the same parts. IsArrayReply reads
 * the root with a looser record, because an array does not fit MessageRecord.
 */
#include "server/reply_envelope.h"

#include "engine/json_record.h"

namespace zorvek {
namespace {

struct MessageRecord {
    engine::json::RawJson command;
    engine::json::RawJson cmd;
    engine::json::RawJson timestamp;
    engine::json::RawJson data;

    ZV_JSON_RECORD(MessageRecord, command, cmd, timestamp, data)
};

// Matching reads the message in the same pass as the root.
struct RootRecord {
    MessageRecord responseMsg;

    ZV_JSON_RECORD(RootRecord, responseMsg)
};

struct RawRootRecord {
    engine::json::RawJson responseMsg;

    ZV_JSON_RECORD(RawRootRecord, responseMsg)
};

// A string's content, or any other value's JSON text.
std::string TextForm(const std::string& json) {
    // The quoted "17" and the bare 17 both give 17, so a serial compares equal whichever way it
    // was written.
    std::string text;
    if (!json.empty() && json.front() == '"' && engine::FromJson(json, text)) {
        return text;
    }
    return json;
}

// Drops the white space between tokens of valid JSON; strings are kept as they are.
std::string Compact(std::string_view json) {
    std::string out;
    out.reserve(json.size());
    bool inString = false;
    // Remembers a backslash for one character, so an escaped quote does not end the string: in
    // "a\" b" the space is still inside and is kept.
    bool escaped = false;
    for (const char c : json) {
        if (inString) {
            out.push_back(c);
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
            out.push_back(c);
        } else if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace

std::optional<ReplyEnvelope> ReplyEnvelope::Parse(std::string_view text) {
    RootRecord root;
    if (!engine::FromJson(text, root)) {
        return std::nullopt;
    }
    const MessageRecord& message = root.responseMsg;
    ReplyEnvelope envelope;
    envelope.mCommand = TextForm(message.command.mText.empty() ? message.cmd.mText : message.command.mText);
    envelope.mTimestamp = TextForm(message.timestamp.mText);
    envelope.mData = Compact(message.data.mText);
    return envelope;
}

bool ReplyEnvelope::IsArrayReply(std::string_view text) {
    // The raw text of the value is enough here: its first character tells an array from an object.
    RawRootRecord root;
    return engine::FromJson(text, root) && !root.responseMsg.mText.empty() &&
           root.responseMsg.mText.front() == '[';
}

}  // namespace zorvek
