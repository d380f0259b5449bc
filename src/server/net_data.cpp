/*
 * Stamps a new command with a serial number and the time, and later turns it into request text.
 * Serialize picks the first case that applies: a ready text, nothing for a queued command, the
 * bare data, or the full envelope.
 */
#include "server/net_data.h"

#include <algorithm>
#include <utility>

#include "engine/device.h"
#include "server/application_version.h"
#include "server/net_clock.h"

namespace zorvek {
namespace {

// Every "]" becomes "#[", which the server turns back.
std::string HashBrackets(std::string_view text) {
    const auto brackets = static_cast<std::size_t>(std::count(text.begin(), text.end(), ']'));
    std::string out(text.size() + brackets, '\0');
    char* at = out.data();
    for (const char c : text) {
        if (c == ']') {
            *at++ = '#';
            *at++ = '[';
        } else {
            *at++ = c;
        }
    }
    return out;
}

}  // namespace

NetData::NetData(std::string command, NetObject data, CallBack callBackFc, bool queue, bool asyn)
    : Command(std::move(command)),
      RequestData(std::move(data)),
      CallBackFc(std::move(callBackFc)),
      Queue(queue),
      Asyn(asyn),
      Time(NetClock::NowMillis()),
      Index(m_currentIndex++) {}

std::string NetData::Serialize() {
    // Checked first, so a ready text wins even over Queue and leaves Time as it was.
    if (!SerializedStr.empty()) {
        return SerializedStr;
    }
    if (Queue) {
        return {};
    }
    std::string data = RequestData.ToJson();
    // A value without a JSON form gives an empty text, which would leave the "data" member without
    // a value.
    if (data.empty()) {
        data = "{}";
    }
    std::string text;
    if (!UrlStr.empty()) {
        text = std::move(data);
    } else {
        // Texts are JSON-escaped, so no value can end its string early or add members.
        text.reserve(data.size() + 192);
        engine::json::Writer writer(text);
        writer.BeginObject();
        writer.Key(CommandKey);
        writer.String(Command);
        writer.Key(TIME_NAME);
        // "timestamp" carries the serial number as text, not a time.
        writer.String(std::to_string(Index));
        writer.Key("channelId");
        writer.String(ChannelId);
        writer.Key(NET_DATA);
        writer.Raw(data);
        writer.Key("deviceId");
        writer.String(engine::Device::UniqueIdentifier());
        writer.Key("playerId");
        writer.String(PlayerId);
        writer.Key("version");
        writer.String(kApplicationVersion);
        writer.EndObject();
        // Runs over the finished envelope, so array ends and brackets inside strings change alike:
        // "[1,2]" becomes "[1,2#[".
        text = HashBrackets(text);
    }
    Time = NetClock::NowMillis();
    return text;
}

}  // namespace zorvek
