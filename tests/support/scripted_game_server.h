// Test helper: a game server on a free loopback port whose replies the test scripts per command.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "gameserver/body_codec.h"
#include "gameserver/request_envelope.h"
#include "server/server_settings.h"
#include "support/loopback_http.h"

namespace zorvek::test {

// Speaks the game's protocol: each request's envelope is decoded and recorded, and the reply data
// is whatever the command's script returns, echoed with the request's serial. A command without a
// script, or whose script returns none, gets an empty body, which the game ignores (it times out).
// The game's requests go to this server while it lives.
class ScriptedGameServer {
  public:
    struct Request {
        std::string command;
        nlohmann::json data;
    };
    // The reply data ("{...}") for a request, or none.
    using Script = std::function<std::optional<std::string>(const Request&)>;

    ScriptedGameServer() {
        m_Server.server.Post(R"(/(\w+)\.action)", [this](const httplib::Request& http, httplib::Response& reply) {
            Answer(http, reply);
        });
        m_Server.Start();
        m_PreviousSettings = ServerSettings::SetSource([url = m_Server.Url("/")] {
            ServerSettings settings;
            settings.ServerUrl = url;
            return settings;
        });
    }
    ~ScriptedGameServer() {
        // A request still being answered reads the scripts: it ends before they go.
        m_Server.Stop();
        ServerSettings::SetSource(std::move(m_PreviousSettings));
    }
    ScriptedGameServer(const ScriptedGameServer&) = delete;
    ScriptedGameServer& operator=(const ScriptedGameServer&) = delete;

    // Scripts are set before the game sends the command.
    void On(const std::string& command, Script script) {
        std::lock_guard lock(m_Mutex);
        m_Scripts[command] = std::move(script);
    }
    // Answers every request of the command with the same data.
    void Reply(const std::string& command, std::string data) {
        On(command, [data = std::move(data)](const Request&) { return std::optional<std::string>(data); });
    }

    std::vector<Request> Requests(const std::string& command) const {
        std::lock_guard lock(m_Mutex);
        std::vector<Request> found;
        for (const Request& request : m_Requests) {
            if (request.command == command) found.push_back(request);
        }
        return found;
    }

  private:
    void Answer(const httplib::Request& http, httplib::Response& reply) {
        const std::optional<std::string> text = gameserver::DecodeRequestBody(http.body);
        gameserver::RequestEnvelope envelope;
        if (!text || gameserver::RequestEnvelope::Parse(*text, envelope) != gameserver::EnvelopeStatus::Ok) {
            reply.status = 400;
            return;
        }
        Script script;
        {
            std::lock_guard lock(m_Mutex);
            m_Requests.push_back({envelope.mCommand, envelope.mData});
            const auto found = m_Scripts.find(envelope.mCommand);
            if (found != m_Scripts.end()) script = found->second;
        }
        const std::optional<std::string> data = script ? script({envelope.mCommand, envelope.mData}) : std::nullopt;
        if (!data) return;
        reply.set_content(R"({"responseMsg":{"command":")" + envelope.mCommand + R"(","timestamp":)" +
                              envelope.mTimestamp.dump() + R"(,"data":)" + *data + "}}",
                          "application/json");
    }

    ServerSettings::Source m_PreviousSettings;
    mutable std::mutex m_Mutex;
    std::map<std::string, Script> m_Scripts;
    std::vector<Request> m_Requests;
    // Last, so it stops serving before the scripts its workers read go.
    LoopbackServer m_Server;
};

}  // namespace zorvek::test
