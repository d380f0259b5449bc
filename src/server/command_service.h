// The command queue: registers and sends commands, matches queued replies, times commands out.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/zv_instance.h"
#include "server/net_data.h"

namespace zorvek {

class Timer;

// A pending command's handler runs exactly once: with the matched reply, or with CALL_FALIED
// when no reply was processed within TIMEOUT of sending. Main thread only.
class CommandService : public ZVInstance<CommandService> {
  public:
    static constexpr std::int64_t TIMEOUT = 5000;
    // The failure marker of a reply text, matched as exact text.
    static constexpr std::string_view COMMANDTYPE_ERROR = "\"data\":{\"error\":";
    // Puts a registered command on the wire.
    using Transport = std::function<void(NetData& nd)>;
    // Period of the game-time timer that works the queue.
    static constexpr float kTickSeconds = 1.0f / 60.0f;

    // Sends over HTTP through NetService.
    CommandService();
    // Sends through `transport` instead (tests).
    explicit CommandService(Transport transport);

    // Starts the looping 1/60 s game-time timer that runs ExecuteCommand.
    void InitData() override;

    void AddCommand(std::shared_ptr<NetData> nd);
    // Registers `nd` and sends it; a queued or duplicate command is neither.
    void AddExecuteCommand(std::shared_ptr<NetData> nd);
    // Queues a reply text for the next tick; an empty text is dropped.
    void AddExecuteCommand(std::string data);

    // "name_index", or the name alone for "time" and for index 0.
    static std::string GetKey(const NetData& nd);
    // Registers `nd` under its key; false when a command with that key is pending and `nd` was
    // made within TIMEOUT (then `nd` is dropped).
    bool CheckCommand(const std::shared_ptr<NetData>& nd);
    void RemoveCommand(const NetData& nd);
    // The pending command a reply text answers, with the reply's data decoded into it; null
    // when the text names no pending command.
    std::shared_ptr<NetData> GetNetDateFromList(std::string_view text);
    // The text's "responseMsg" is a JSON array.
    static bool CheckIsArray(std::string_view text);

    // One tick: works through the queued replies in order of arrival, then the time-out pass.
    void ExecuteCommand();
    // Fails every sent command older than TIMEOUT.
    void CommandCheckAll();

  private:
    struct Match {
        std::shared_ptr<NetData> mCommand;
        // The reply data was decoded (or there was nothing to decode).
        bool mDecoded = false;
    };

    Match FindReply(std::string_view text);
    void ProcessReply(const std::string& text);
    // Calls the handler if there is one; an exception it throws is logged and false returned.
    static bool Invoke(const NetData& nd, CallBackStatus status, const NetObject& data);
    // Fails `nd` once (no data) after its reply could not be decoded or handled.
    static void FailOnce(const NetData& nd, std::string_view why);

    Transport mTransport;
    // Reply texts received and not yet processed, in order of arrival.
    std::vector<std::string> m_commands;
    // Pending commands by key.
    std::unordered_map<std::string, std::shared_ptr<NetData>> m_commandList;
    // Scratch list of the time-out pass.
    std::vector<std::shared_ptr<NetData>> m_romoveList;
    std::shared_ptr<Timer> m_timer;
};

}  // namespace zorvek
