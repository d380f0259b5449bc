/*
 * Joins the store, the command handlers and the HTTP server into one service and takes them apart
 * again. A request comes from the HTTP server into Serve, which finds the command in the address,
 * passes the body to the processor and logs the outcome. What the HTTP layer refuses goes through
 * RefusalBody instead, which builds its answer in the same reply format. Handlers must all be
 * registered before the HTTP server starts, and it must stop before the objects they use are
 * released.
 */
#include "gameserver/game_server.h"

#include <fmt/format.h>

#include <exception>
#include <optional>

#include "gameserver/cash_commands.h"
#include "gameserver/command_processor.h"
#include "gameserver/http_server.h"
#include "gameserver/log_text.h"
#include "gameserver/sqlite_player_store.h"

namespace gameserver {
namespace {

constexpr int kHttpNotFound = 404;

// The command of a "/<command>.action" address (a query is ignored); nothing for any other.
std::optional<std::string_view> CommandOfTarget(std::string_view target) {
    constexpr std::string_view kSuffix = ".action";
    // Without a query find returns npos, and substr then keeps the whole target.
    const std::string_view path = target.substr(0, target.find('?'));
    // The length test refuses "/.action", whose command would be empty.
    if (!path.starts_with('/') || !path.ends_with(kSuffix) || path.size() == 1 + kSuffix.size()) {
        return std::nullopt;
    }
    const std::string_view command = path.substr(1, path.size() - 1 - kSuffix.size());
    // Plain ASCII ranges do not depend on the locale, as std::isalnum does.
    for (const char c : command) {
        const bool word =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!word) {
            return std::nullopt;
        }
    }
    return command;
}

// Every value that came from the request is escaped, so one request is one line.
std::string LogLine(const CommandOutcome& outcome) {
    // An empty field prints as "-", so each line keeps the same layout.
    const std::string command = outcome.mCommand.empty() ? "-" : LogText(outcome.mCommand);
    const std::string player = outcome.mPlayerId.empty() ? "-" : LogText(outcome.mPlayerId);
    if (outcome.mError == 0) {
        return fmt::format("{} player={} -> ok", command, player);
    }
    return fmt::format("{} player={} -> error {} ({}), HTTP {}", command, player, outcome.mError,
                       LogText(outcome.mDetail), outcome.mHttpStatus);
}

constexpr const char* Describe(HttpRefusal refusal) {
    switch (refusal) {
        case HttpRefusal::RequestLineTooLong:
            return "request line over its limit";
        case HttpRefusal::HeaderTooLarge:
            return "header line over its limit, or too many headers";
        case HttpRefusal::BodyTooLarge:
            return "body over the size limit";
        case HttpRefusal::Malformed:
            break;
    }
    return "malformed HTTP request";
}

}  // namespace

GameServer::GameServer(GameServerOptions options) : m_Options(std::move(options)) {
    // Log calls the logger without testing it, so an empty one is replaced here.
    if (!m_Options.mLogger) {
        m_Options.mLogger = [](engine::LogLevel level, std::string_view line) {
            engine::Log::Write(level, line);
        };
    }
}

// The HTTP handlers capture this object, so serving has to end before its members are destroyed.
GameServer::~GameServer() {
    Stop();
}

StartResult GameServer::Start(const std::string& host, int port) {
    if (IsRunning()) {
        return {0, "the server is already running"};
    }
    try {
        StoreSettings settings;
        settings.mBusyTimeout = m_Options.mBusyTimeout;
        // The same mThreads goes to the HTTP server below, so store connections and threads grow
        // together.
        settings.mConnections = m_Options.mThreads;
        m_Store = m_Options.mOpenStore
                      ? m_Options.mOpenStore(settings)
                      : std::make_unique<SqlitePlayerStore>(m_Options.mDatabasePath, settings);
    } catch (const std::exception& error) {
        // Nothing else has been built at this point, so a store that fails to open needs no
        // Release.
        return {0, error.what()};
    }
    // Built from the bottom up: the commands refer to the store, and the processor's handlers
    // refer to the commands. Registration is complete before m_Http starts, because Register may
    // not run alongside Handle.
    m_Commands = std::make_unique<PlayerCommands>(*m_Store, m_Options.mClock, m_Options.mNewPlayersPerMinute);
    m_CashCommands =
        std::make_unique<CashCommands>(*m_Store, m_Options.mClock, m_Options.mGrantRules, m_Options.mRandom);
    m_Processor = std::make_unique<CommandProcessor>();
    m_Commands->RegisterWith(*m_Processor);
    m_CashCommands->RegisterWith(*m_Processor);

    HttpHandlers handlers;
    handlers.mServe = [this](const HttpRequest& request) { return Serve(request); };
    handlers.mRefusalBody = [this](HttpRefusal refusal, std::string_view target) {
        return RefusalBody(refusal, target);
    };
    m_Http = std::make_unique<HttpServer>(m_Options.mHttpLimits, std::move(handlers), m_Options.mIoThreads,
                                          m_Options.mThreads);
    std::string error;
    const int bound = m_Http->Start(host, port, error);
    // Port 0 is the HTTP server's sign of failure. Everything built above is dropped again, so a
    // later Start begins afresh.
    if (bound == 0) {
        Release();
        return {0, fmt::format("cannot listen on {}:{}: {}", host, port, error)};
    }
    m_Host = host;
    // Keeps the port the HTTP server reports and not the one asked for, so BaseUrl stays right
    // when they differ.
    m_Port = bound;
    return {bound, ""};
}

void GameServer::Stop() {
    if (!IsRunning()) {
        return;
    }
    // Must come before Release, because Serve reaches the processor and, through it, the commands
    // and the store.
    m_Http->Stop();
    Release();
}

void GameServer::Release() {
    // The reverse of the order in Start: each object goes before those it refers to.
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
    // A wildcard host is for listening and not for connecting, so the loopback address takes its
    // place.
    if (m_Host.empty() || m_Host == "0.0.0.0") {
        return fmt::format("http://127.0.0.1:{}/", m_Port);
    }
    if (m_Host == "::") {
        return fmt::format("http://[::1]:{}/", m_Port);
    }
    // A colon marks an IPv6 address, which a URL needs in brackets to set it apart from the port.
    if (m_Host.find(':') != std::string::npos) {
        return fmt::format("http://[{}]:{}/", m_Host, m_Port);
    }
    return fmt::format("http://{}:{}/", m_Host, m_Port);
}

HttpResponse GameServer::Serve(const HttpRequest& request) {
    const std::optional<std::string_view> command = CommandOfTarget(request.mTarget);
    // A request that is not a POST and an address that names no command get the same empty 404 and
    // do not reach the processor.
    if (!request.mPost || !command) {
        Log(engine::LogLevel::Info,
            fmt::format("{} -> not a command, HTTP {}", LogText(request.mTarget), kHttpNotFound));
        return {kHttpNotFound, ""};
    }
    const CommandOutcome outcome = m_Processor->Handle(*command, request.mBody);
    // Only inner failures are logged as errors; a refusal such as too low a balance is ordinary
    // traffic.
    Log(outcome.mError == ToInt(ErrorCode::ServerFailure) ? engine::LogLevel::Error : engine::LogLevel::Info,
        LogLine(outcome));
    return {outcome.mHttpStatus, outcome.mBody};
}

std::string GameServer::RefusalBody(HttpRefusal refusal, std::string_view target) {
    const std::optional<std::string_view> command = CommandOfTarget(target);
    // Every refusal but Malformed is an exceeded limit, so they share one code, and the logged
    // text tells them apart.
    const ErrorCode code =
        refusal == HttpRefusal::Malformed ? ErrorCode::MalformedRequest : ErrorCode::RequestTooLarge;
    const CommandOutcome outcome =
        CommandProcessor::Refused(HttpStatusOf(refusal), command.value_or(""), code, Describe(refusal));
    Log(engine::LogLevel::Info, LogLine(outcome));
    // Without the address's command there is nothing the reply could name.
    return command ? outcome.mBody : std::string();
}

void GameServer::Log(engine::LogLevel level, std::string_view line) {
    // Lets one line at a time into the logger, so requests served at the same moment do not call
    // it together.
    std::lock_guard lock(m_LogMutex);
    m_Options.mLogger(level, line);
}

}  // namespace gameserver
