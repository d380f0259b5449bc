// Fuzzes the server's command processor on a temporary store with sessions of commands, one
// "COMMAND ENVELOPE" a line, the envelope going in as posted and as the game encodes it. "$P" in an
// envelope stands for the player id of the session's last login, "$W" for the wallet id of its last
// bonus, so that commands reach a player. Every answer is a reply the game can match, marked as a
// failure exactly when it is one, and the store's money adds up after each session.
#include "gameserver/command_processor.h"

#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "gameserver/audit.h"
#include "gameserver/body_codec.h"
#include "gameserver/cash_commands.h"
#include "gameserver/grant_rules.h"
#include "gameserver/player_commands.h"
#include "gameserver/random_source.h"
#include "gameserver/sqlite_player_store.h"
#include "server/command_service.h"
#include "server/reply_envelope.h"
#include "support/fuzz_check.h"

namespace zorvek::fuzz {
namespace {

// A store that grows with every login is started afresh now and then, so runs stay quick.
constexpr int kInputsPerStore = 500;
// Seconds the server clock moves per input, so that game days go by.
constexpr std::int64_t kSecondsPerInput = 97;

class Server {
  public:
    Server() {
        // In memory where the system offers it: every command is a transaction.
        const std::filesystem::path shm = "/dev/shm";
        std::string pattern =
            ((std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path()) /
             "zorvek-fuzz-XXXXXX")
                .string();
        Check(mkdtemp(pattern.data()) != nullptr, "a temporary directory for the store", pattern);
        m_Dir = pattern;
    }
    ~Server() {
        Close();
        std::error_code ignored;
        std::filesystem::remove_all(m_Dir, ignored);
    }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    gameserver::PlayerStore& Store() { return *m_Store; }

    gameserver::CommandProcessor& Processor() {
        if (m_Inputs++ % kInputsPerStore == 0) Open();
        m_Now += kSecondsPerInput;
        return *m_Processor;
    }

  private:
    void Open() {
        Close();
        std::error_code ignored;
        std::filesystem::remove_all(m_Dir / "store", ignored);
        std::filesystem::create_directories(m_Dir / "store");
        m_Store = std::make_unique<gameserver::SqlitePlayerStore>((m_Dir / "store" / "server.db").string());
        const gameserver::Clock clock = [this] { return m_Now; };
        m_Players = std::make_unique<gameserver::PlayerCommands>(*m_Store, clock);
        m_Cash = std::make_unique<gameserver::CashCommands>(
            *m_Store, clock, gameserver::GrantRules::Defaults(), gameserver::SeededRandom(1));
        m_Processor = std::make_unique<gameserver::CommandProcessor>();
        m_Players->RegisterWith(*m_Processor);
        m_Cash->RegisterWith(*m_Processor);
    }
    void Close() {
        m_Processor.reset();
        m_Cash.reset();
        m_Players.reset();
        m_Store.reset();
    }

    std::filesystem::path m_Dir;
    std::int64_t m_Now = 1'700'000'000;
    int m_Inputs = 0;
    std::unique_ptr<gameserver::PlayerStore> m_Store;
    std::unique_ptr<gameserver::PlayerCommands> m_Players;
    std::unique_ptr<gameserver::CashCommands> m_Cash;
    std::unique_ptr<gameserver::CommandProcessor> m_Processor;
};

// The names the HTTP layer's route lets through: <command>.action with letters, digits and "_".
bool IsRouteName(std::string_view command) {
    return !command.empty() && std::all_of(command.begin(), command.end(),
                                           [](unsigned char c) { return std::isalnum(c) != 0 || c == '_'; });
}

// The ids the server handed out in this session, for the placeholders of the next envelopes.
class Session {
  public:
    std::string Fill(std::string_view envelope) const {
        std::string filled;
        for (std::size_t i = 0; i < envelope.size(); ++i) {
            const std::string_view next = envelope.substr(i, 2);
            if (next == "$P" || next == "$W") {
                filled += next == "$P" ? m_PlayerId : m_WalletId;
                ++i;
            } else {
                filled.push_back(envelope[i]);
            }
        }
        return filled;
    }
    void Take(const gameserver::CommandOutcome& outcome) {
        if (outcome.mError != 0) return;
        // CheckOutcome has seen the game read it: an object with a "responseMsg" object.
        const gameserver::Json data =
            gameserver::Json::parse(outcome.mBody)["responseMsg"].value("data", gameserver::Json());
        if (!data.is_object()) return;
        if (const auto id = data.find("mPlayerId"); id != data.end() && id->is_string()) m_PlayerId = *id;
        if (const auto id = data.find("mWalletId"); id != data.end() && id->is_string()) m_WalletId = *id;
    }

  private:
    std::string m_PlayerId;
    std::string m_WalletId;
};

void CheckOutcome(const gameserver::CommandOutcome& outcome) {
    Check(outcome.mHttpStatus == 200 || outcome.mHttpStatus == 400 || outcome.mHttpStatus == 413,
          "the answer is 200, 400 or 413", outcome.mBody);
    Check(outcome.mError != 0 || outcome.mHttpStatus == 200, "a success is a 200", outcome.mBody);
    const std::optional<ReplyEnvelope> reply = ReplyEnvelope::Parse(outcome.mBody);
    Check(reply && reply->mCommand == outcome.mCommand && !ReplyEnvelope::IsArrayReply(outcome.mBody),
          "the game reads the reply and its command", outcome.mBody);
    Check(
        (outcome.mBody.find(CommandService::COMMANDTYPE_ERROR) != std::string::npos) == (outcome.mError != 0),
        "the game takes the reply for a failure exactly when it is one", outcome.mBody);
}

}  // namespace
}  // namespace zorvek::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zorvek::fuzz;
    static Server server;
    gameserver::CommandProcessor& processor = server.Processor();
    Session session;
    ForEachLine(AsText(data, size), [&](std::string_view line) {
        const std::size_t blank = line.find(' ');
        const std::string_view command = line.substr(0, blank);
        if (blank == std::string_view::npos || !IsRouteName(command)) return;
        const std::string envelope = session.Fill(line.substr(blank + 1));
        for (const std::string& body : {envelope, gameserver::EncodeRequestBody(envelope)}) {
            const gameserver::CommandOutcome outcome = processor.Handle(command, body);
            CheckOutcome(outcome);
            session.Take(outcome);
        }
    });
    const gameserver::AuditReport audit = gameserver::Audit(server.Store());
    Check(audit.Clean(), "the money adds up", audit.Clean() ? std::string() : audit.mProblems.front());
    return 0;
}
