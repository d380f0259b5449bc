/*
 * Sends commands and plain downloads through one web-request module and routes the answers back. A
 * command travels with its name as user data, while a download is remembered under the serial id
 * of its request. When an answer arrives, a known id goes to the download's own handler; anything
 * else becomes a reply text queued in CommandService. InitData has to subscribe both event
 * handlers before answers can get here.
 */
#include "server/net_service.h"

#include <any>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/form_codec.h"
#include "engine/json_record.h"
#include "engine/log.h"
#include "events/gm_notification.h"
#include "framework/event/event_handler.h"
#include "framework/framework_events.h"
#include "framework/web_request/web_request_component.h"
#include "server/command_service.h"
#include "server/server_settings.h"
#include "startup/game_entry.h"
#include "util/gm_debug.h"

namespace zorvek {
namespace {

// Returned by reference so that SetWebRequest can assign through it; while it is null, Start uses
// GameEntry's module.
framework::WebRequestComponent*& CurrentWebRequest() {
    static framework::WebRequestComponent* module = nullptr;
    return module;
}

// The request's user data, {"command":"NAME"}.
struct CommandName {
    std::string command;

    ZV_JSON_RECORD(CommandName, command)
};

// User data that is not a string, such as the empty value of a download, gives an empty name.
std::string CommandNameOf(const std::any& userData) {
    CommandName name;
    if (const auto* text = std::any_cast<std::string>(&userData)) {
        engine::FromJson(*text, name);
    }
    return name.command;
}

// {"responseMsg":{"command":"NAME","data":DATA}}: a reply without serial, so it can only
// answer a command keyed by name alone.
std::string WrapReply(const std::string& command, std::string_view data) {
    std::string text;
    engine::json::Writer writer(text);
    writer.BeginObject();
    writer.Key(NetData::ROOT_NAME);
    writer.BeginObject();
    writer.Key(NetData::ACTION_NAME);
    writer.String(command);
    writer.Key(NetData::NET_DATA);
    // Inserted as it stands, so the data must already be JSON for the wrapped text to be JSON.
    writer.Raw(data);
    writer.EndObject();
    writer.EndObject();
    return text;
}

}  // namespace

void NetService::SetWebRequest(framework::WebRequestComponent* module) {
    CurrentWebRequest() = module;
}

void NetService::InitData() {
    GMNotification::AddNotification(framework::WebRequestSuccessEventArgs::EventId,
                                    framework::EventHandler(this, &NetService::OnWebRequestSuccess));
    GMNotification::AddNotification(framework::WebRequestFailureEventArgs::EventId,
                                    framework::EventHandler(this, &NetService::OnWebRequestFailure));
}

void NetService::HttpUrl(NetData& netData) {
    const ServerSettings settings = ServerSettings::Current();
    m_serverUrl = settings.IsDebugTestUrl ? settings.TestServerUrl : settings.ServerUrl;
    // Nothing is put between the parts, so any separator must come with the configured address;
    // "time" adds "time.action".
    std::string url = m_serverUrl + netData.Command + ".action";
    // Serialize also stamps the command's Time, from which its time-out is measured.
    std::string body = std::string(NetData::PNAME) + "=" + netData.Serialize();
    GMDebug::Log(url + "?" + body);
    CommandName userData{netData.Command};
    Start(std::move(url), engine::FormCodec::Encode(body), engine::ToJson(userData));
}

void NetService::CustomRequest(CustomWebRequest request) {
    // The URL is copied, not moved, because the whole request is stored below once its id is
    // known.
    const int serialId = Start(request.URL, {}, {});
    // Zero is what Start returns without a module, so there is no id to store the request under.
    if (serialId != 0) {
        CustomWebRequestDict.insert_or_assign(serialId, std::move(request));
    }
}

int NetService::Start(std::string url, std::string body, std::string userData) {
    framework::WebRequestComponent* module =
        CurrentWebRequest() != nullptr ? CurrentWebRequest() : GameEntry::WebRequest();
    if (module == nullptr) {
        engine::Log::Error("No web-request module to send '{0}' with.", url);
        return 0;
    }
    std::vector<std::uint8_t> bytes(body.begin(), body.end());
    std::any user = userData.empty() ? std::any() : std::any(std::move(userData));
    return module->AddWebRequest(std::move(url), std::move(bytes), std::move(user));
}

void NetService::OnWebRequestSuccess(const void*, const framework::GameEventArgs& e) {
    const auto& args = static_cast<const framework::WebRequestSuccessEventArgs&>(e);
    if (const auto custom = CustomWebRequestDict.find(args.SerialId); custom != CustomWebRequestDict.end()) {
        // Moved out and erased before the handler runs, so a handler that starts another download
        // can change the map without touching the request in use.
        CustomWebRequest request = std::move(custom->second);
        CustomWebRequestDict.erase(custom);
        request.Succeed(args);
        return;
    }
    // An empty body queues nothing, so a command still waiting for it is left to the time-out
    // pass.
    if (args.WebResponseBytes.empty()) {
        return;
    }
    std::string text(args.WebResponseBytes.begin(), args.WebResponseBytes.end());
    GMDebug::Log("responseJson：" + text);
    // A plain substring search: a text with "responseMsg" anywhere passes unchanged, while bare
    // data is wrapped under the name it was sent with.
    if (text.find(NetData::ROOT_NAME) == std::string::npos) {
        text = WrapReply(CommandNameOf(args.UserData), text);
    }
    CommandService::Instance().AddExecuteCommand(std::move(text));
}

void NetService::OnWebRequestFailure(const void*, const framework::GameEventArgs& e) {
    const auto& args = static_cast<const framework::WebRequestFailureEventArgs&>(e);
    if (const auto custom = CustomWebRequestDict.find(args.SerialId); custom != CustomWebRequestDict.end()) {
        CustomWebRequest request = std::move(custom->second);
        CustomWebRequestDict.erase(custom);
        request.Fail(args);
        return;
    }
    // The data is written without spaces because CommandService looks for the failure marker
    // "data":{"error": as exact text.
    CommandService::Instance().AddExecuteCommand(WrapReply(CommandNameOf(args.UserData), R"({"error":0})"));
    GMDebug::LogError("请求失败" + args.ErrorMessage);
}

}  // namespace zorvek
