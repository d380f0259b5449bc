// One server command in flight: name, request data, decoded reply, handler, serial and send time.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/json_record.h"
#include "platform/call_back_status.h"
#include "server/e_request_connect_type.h"
#include "server/e_request_status.h"
#include "server/net_object.h"

namespace zorvek {

class NetData {
  public:
    // Reply handler: the status and the decoded reply (none on a time-out).
    using CallBack = std::function<void(CallBackStatus status, const NetObject& data)>;

    static constexpr std::string_view ACTION_NAME = "command";
    static constexpr std::string_view ACTION_NAME2 = "cmd";
    static constexpr std::string_view PNAME = "requestMsg";
    static constexpr std::string_view ROOT_NAME = "responseMsg";
    static constexpr std::string_view TIME_NAME = "timestamp";
    static constexpr std::string_view NET_DATA = "data";

    // The server's id of the player, carried by every request.
    static inline std::string PlayerId;
    // The serial number the next command gets; the first command of a run gets 1.
    static inline std::int32_t m_currentIndex = 1;

    // Takes the next serial number and stamps the creation time.
    NetData(std::string command, NetObject data, CallBack callBackFc, bool queue, bool asyn);

    // The request text (envelope, or the bare data when UrlStr is set); stamps Time with now.
    std::string Serialize();

    // ResponseData becomes `value` read into a new T; an empty text changes nothing. False (and
    // ResponseData unchanged) when the text is not a T.
    template <typename T>
    bool DeSerialize(std::string_view value) {
        if (value.empty()) {
            return true;
        }
        T record{};
        if (!engine::FromJson(value, record)) {
            return false;
        }
        ResponseData = std::move(record);
        return true;
    }

    std::string Command;
    // Key of the command name in the envelope.
    std::string CommandKey{ACTION_NAME};
    NetObject RequestData;
    NetObject ResponseData;
    CallBack CallBackFc;
    // A queued command is never sent.
    bool Queue = false;
    // Changes nothing on the wire.
    bool Asyn = true;
    // When set, Serialize gives the bare data JSON.
    std::string UrlStr;
    // Milliseconds (NetClock): creation, then the moment of sending.
    std::int64_t Time = 0;
    ERequestStatus RequestStatus = ERequestStatus::RS_MYDATA;
    ERequestConnectType RequestConnectType = ERequestConnectType::RCT_Http;
    // A ready request text that Serialize returns as it is.
    std::string SerializedStr;
    std::string ChannelId;
    std::int32_t Index = 0;
};

}  // namespace zorvek
