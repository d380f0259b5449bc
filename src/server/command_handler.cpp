/*
 * Turns reply text into typed records and feeds the server's time to the game clock. The first
 * call of Instance registers the handler as the decoder and sends the time command. Later, the
 * command service passes a matched reply to ExecuteCommand, which picks a decoder by command name
 * and leaves the result in ResponseData for the command's callback.
 */
#include "server/command_handler.h"

#include <charconv>
#include <cstdint>
#include <unordered_map>

#include "engine/log.h"
#include "server/command_service.h"
#include "server/net_array.h"
#include "server/net_bonus_value.h"
#include "server/net_cash_log.h"
#include "server/net_int_value.h"
#include "server/net_player_data.h"
#include "server/net_string_value.h"
#include "util/gm_time_utils.h"

namespace zorvek {
namespace {

using Decoder = bool (*)(NetData& nd, std::string_view data);

template <typename T>
bool DecodeAs(NetData& nd, std::string_view data) {
    return nd.DeSerialize<T>(data);
}

// The reply data text itself, undecoded.
bool KeepText(NetData& nd, std::string_view data) {
    nd.ResponseData = std::string(data);
    return true;
}

const std::unordered_map<std::string_view, Decoder>& Decoders() {
    namespace Key = Constant::NetKey;
    // The keys are views that do not own their text, so the constants must outlive this static
    // map.
    static const std::unordered_map<std::string_view, Decoder> decoders = {
        {Key::AdviceStackball, &DecodeAs<NetIntValue>},
        {Key::ComfirmMail, &DecodeAs<NetIntValue>},
        {Key::CheckMail, &DecodeAs<NetIntValue>},
        {Key::ReceiveNotice, &DecodeAs<NetIntValue>},
        {Key::OutCash, &DecodeAs<NetIntValue>},
        {Key::Login, &DecodeAs<NetPlayerData>},
        {Key::Time, &DecodeAs<NetStringValue>},
        {Key::GetCash, &DecodeAs<NetArray<NetCashLog>>},
        {Key::AddCash, &DecodeAs<NetBonusValue>},
        {Key::DoubleCash, &DecodeAs<NetBonusValue>},
        {Key::UploadData, &KeepText},
        {Key::FindData, &KeepText},
    };
    return decoders;
}

}  // namespace

CommandHandler& CommandHandler::Instance() {
    static CommandHandler m_instance;
    static bool initialised = false;
    if (!initialised) {
        // Set before InitData runs, so a call of Instance from inside it gets the finished object
        // and does not start a second setup.
        initialised = true;
        m_instance.InitData();
    }
    return m_instance;
}

void CommandHandler::InitData() {
    CommandDelegate::SetDelegate(this);
    AddCommand(std::make_shared<NetData>(std::string(Constant::NetKey::Time), NetObject{}, &OnServerTime,
                                         false, true));
}

void CommandHandler::AddCommand(std::shared_ptr<NetData> nd) {
    CommandService::Instance().AddExecuteCommand(std::move(nd));
}

bool CommandHandler::ExecuteCommand(NetData& nd, std::string_view data) {
    const auto found = Decoders().find(nd.Command);
    // A command missing from the table counts as decoded and keeps its ResponseData as it was.
    return found == Decoders().end() || found->second(nd, data);
}

void CommandHandler::OnServerTime(CallBackStatus status, const NetObject& data) {
    const auto* reply = data.Get<NetStringValue>();
    if (status != CallBackStatus::CALL_SUCCESS || reply == nullptr) {
        return;
    }
    const std::string& text = reply->Value();
    std::int64_t seconds = 0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The number must take up the whole text: 12.5 stops parsing at the dot and an empty text
    // gives an error, so both leave the clock unchanged.
    if (parsed.ec != std::errc{} || parsed.ptr != text.data() + text.size() || text.empty()) {
        engine::Log::Error("The server time '{0}' is not a whole number of seconds.", text);
        return;
    }
    GMTimeUtils::SetNetTime(seconds);
}

}  // namespace zorvek
