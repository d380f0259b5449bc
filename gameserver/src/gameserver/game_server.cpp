#include "gameserver/game_server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <charconv>
#include <chrono>
#include <exception>

#include "gameserver/cash_commands.h"
#include "gameserver/command_processor.h"
#include "gameserver/player_commands.h"
#include "gameserver/player_store.h"

namespace gameserver {
namespace {

// Long enough that a client's keep-alive connection is not cut every few requests.
constexpr std::size_t kKeepAliveRequests = 10000;

bool DeclaresTooLarge(const httplib::Request& request) {
    const std::string length = request.get_header_value("Content-Length");
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(length.data(), length.data() + length.size(), value);
    return error == std::errc::result_out_of_range ||
           (error == std::errc() && end == length.data() + length.size() &&
            value > CommandProcessor::kMaxBodyBytes);
}

std::string LogLine(const CommandOutcome& outcome) {
    const std::string player = outcome.mPlayerId.empty() ? "-" : outcome.mPlayerId;
    if (outcome.mError == 0) {
        return fmt::format("{} player={} -> ok", outcome.mCommand, player);
    }
    return fmt::format("{} player={} -> error {} ({}), HTTP {}", outcome.mCommand, player, outcome.mError,
                       outcome.mDetail, outcome.mHttpStatus);
}

}  // namespace

GameServer::GameServer(GameServerOptions options) : m_Options(std::move(options)) {
    if (!m_Options.mLogger) {
        m_Options.mLogger = [](engine::LogLevel level, std::string_view line) {
            engine::Log::Write(level, line);
        };
    }
}

GameServer::~GameServer() {
    Stop();
}

StartResult GameServer::Start(const std::string& host, int port) {
    if (IsRunning()) {
        return {0, "the server is already running"};
    }
    try {
        m_Store = std::make_unique<PlayerStore>(m_Options.mDatabasePath);
    } catch (const std::exception& error) {
        return {0, error.what()};
    }
    m_Commands = std::make_unique<PlayerCommands>(*m_Store, m_Options.mClock);
    m_CashCommands =
        std::make_unique<CashCommands>(*m_Store, m_Options.mClock, m_Options.mGrantRules, m_Options.mRandom);
    m_Processor = std::make_unique<CommandProcessor>();
    m_Commands->RegisterWith(*m_Processor);
    m_CashCommands->RegisterWith(*m_Processor);

    m_Http = std::make_unique<httplib::Server>();
    const int threads = m_Options.mThreads > 0 ? m_Options.mThreads : 1;
    m_Http->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    m_Http->set_keep_alive_max_count(kKeepAliveRequests);
    // Replies are small single writes; waiting for Nagle's timer would cost each request ~40 ms.
    m_Http->set_tcp_nodelay(true);
    m_Http->set_payload_max_length(CommandProcessor::kMaxBodyBytes);
    m_Http->Post(R"(/([A-Za-z0-9_]+)\.action)",
                 [this](const httplib::Request& request, httplib::Response& response,
                        const httplib::ContentReader& reader) {
                     const std::string command = request.matches[1];
                     std::string body;
                     bool tooLarge = DeclaresTooLarge(request);
                     if (!tooLarge) {
                         reader([&](const char* data, std::size_t length) {
                             tooLarge = body.size() + length > CommandProcessor::kMaxBodyBytes;
                             if (!tooLarge) {
                                 body.append(data, length);
                             }
                             return !tooLarge;
                         });
                     }
                     const CommandOutcome outcome =
                         tooLarge ? CommandProcessor::TooLarge(command) : m_Processor->Handle(command, body);
                     response.status = outcome.mHttpStatus;
                     if (tooLarge) {
                         // The rest of the body is still unread, so the connection cannot carry another
                         // request.
                         response.set_header("Connection", "close");
                     }
                     response.set_content(outcome.mBody, "application/json");
                     Log(outcome.mError == ToInt(ErrorCode::ServerFailure) ? engine::LogLevel::Error
                                                                           : engine::LogLevel::Info,
                         LogLine(outcome));
                 });

    // The library listens with a backlog of 5, which drops the connections of a burst of clients
    // for a second or more; the socket is kept so the backlog can be raised once it listens.
    int listening = -1;
    m_Http->set_socket_options([&listening](socket_t socket) {
        httplib::default_socket_options(socket);
        listening = socket;
    });
    const int bound =
        port == 0 ? m_Http->bind_to_any_port(host) : (m_Http->bind_to_port(host, port) ? port : -1);
    if (bound <= 0 || ::listen(listening, SOMAXCONN) != 0) {
        Release();
        return {0, fmt::format("cannot listen on {}:{}", host, port)};
    }
    m_Host = host;
    m_Port = bound;
    m_Thread = std::thread([this] { m_Http->listen_after_bind(); });
    // A stop() that came before the accept loop had started would be lost, and Stop() would hang.
    while (!m_Http->is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return {bound, ""};
}

void GameServer::Stop() {
    if (!IsRunning()) {
        return;
    }
    m_Http->stop();
    m_Thread.join();
    Release();
}

void GameServer::Release() {
    m_Http.reset();
    m_Processor.reset();
    m_CashCommands.reset();
    m_Commands.reset();
    m_Store.reset();
    m_Port = 0;
}

std::string GameServer::BaseUrl() const {
    if (!IsRunning()) {
        return {};
    }
    if (m_Host.empty() || m_Host == "0.0.0.0") {
        return fmt::format("http://127.0.0.1:{}/", m_Port);
    }
    if (m_Host == "::") {
        return fmt::format("http://[::1]:{}/", m_Port);
    }
    if (m_Host.find(':') != std::string::npos) {
        return fmt::format("http://[{}]:{}/", m_Host, m_Port);
    }
    return fmt::format("http://{}:{}/", m_Host, m_Port);
}

void GameServer::Log(engine::LogLevel level, std::string_view line) {
    std::lock_guard lock(m_LogMutex);
    m_Options.mLogger(level, line);
}

}  // namespace gameserver
