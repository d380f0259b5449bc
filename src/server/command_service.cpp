/*
 * Keeps the commands awaiting an answer, sends them, and matches incoming replies to them.
 * AddExecuteCommand registers a command under a key of name and serial before sending it. Reply
 * texts are just queued; on a timer tick ExecuteCommand takes them, finds and decodes the reply
 * for its command, removes the command and calls its handler, then fails the commands that waited
 * too long. Handlers may add commands of their own, which is why a command leaves the list before
 * its handler runs.
 */
#include "server/command_service.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/log.h"
#include "server/command_delegate.h"
#include "server/constant_net_key.h"
#include "server/net_clock.h"
#include "server/net_service.h"
#include "server/reply_envelope.h"
#include "util/timer.h"

namespace zorvek {
namespace {

// The one key rule for commands and replies: "time" is answered by name alone (the server's
// reply echoes its serial, yet only one "time" is ever pending), so is a command without serial.
std::string KeyOf(std::string_view name, std::string_view serial) {
    std::string key(name);
    if (!serial.empty() && name != Constant::NetKey::Time) {
        key.push_back('_');
        key.append(serial);
    }
    return key;
}

}  // namespace

CommandService::CommandService() : CommandService([](NetData& nd) { NetService::Instance().HttpUrl(nd); }) {}

CommandService::CommandService(Transport transport) : mTransport(std::move(transport)) {}

void CommandService::InitData() {
    // Drives ExecuteCommand, where both queued replies and time-outs are handled.
    m_timer = Timer::Register(
        kTickSeconds, [this] { ExecuteCommand(); }, {}, true, false);
}

void CommandService::AddCommand(std::shared_ptr<NetData> nd) {
    AddExecuteCommand(std::move(nd));
}

void CommandService::AddExecuteCommand(std::shared_ptr<NetData> nd) {
    // CheckCommand registers the command, so its key is in the list before the transport can
    // produce a reply; when it returns false nothing is sent.
    if (nd == nullptr || nd->Queue || !CheckCommand(nd)) {
        return;
    }
    // Commands of other kinds stay registered and fail by time-out.
    if (nd->RequestStatus == ERequestStatus::RS_MYDATA &&
        nd->RequestConnectType == ERequestConnectType::RCT_Http) {
        mTransport(*nd);
    }
}

void CommandService::AddExecuteCommand(std::string data) {
    if (!data.empty()) {
        m_commands.push_back(std::move(data));
    }
}

std::string CommandService::GetKey(const NetData& nd) {
    // An Index of 7 on getCash gives getCash_7, matching a reply whose serial is 7. An Index of 0
    // gives the bare name, so two such commands share one entry.
    return KeyOf(nd.Command, nd.Index == 0 ? std::string() : std::to_string(nd.Index));
}

bool CommandService::CheckCommand(const std::shared_ptr<NetData>& nd) {
    std::string key = GetKey(*nd);
    const auto found = m_commandList.find(key);
    if (found == m_commandList.end()) {
        m_commandList.emplace(std::move(key), nd);
        return true;
    }
    if (NetClock::NowMillis() - nd->Time <= TIMEOUT) {
        if (!nd->Asyn && found->second->Asyn) {
            found->second->Asyn = false;
        }
        return false;
    }
    found->second = nd;
    return true;
}

void CommandService::RemoveCommand(const NetData& nd) {
    m_commandList.erase(GetKey(nd));
}

CommandService::Match CommandService::FindReply(std::string_view text) {
    const std::optional<ReplyEnvelope> envelope = ReplyEnvelope::Parse(text);
    if (!envelope || envelope->mCommand.empty()) {
        return {};
    }
    const auto found = m_commandList.find(KeyOf(envelope->mCommand, envelope->mTimestamp));
    if (found == m_commandList.end()) {
        return {};
    }
    // The decoded flag starts as true, so with no decoder registered the handler still runs, on
    // whatever ResponseData holds.
    Match match{found->second, true};
    CommandDelegate* decoder = CommandDelegate::Delegate();
    if (decoder == nullptr) {
        engine::Log::Error("CommandDelegate.Delegate is null");
        return match;
    }
    // A decoder that throws a standard exception is treated like one that returns false, so one
    // bad reply does not stop the rest of the queue.
    try {
        match.mDecoded = decoder->ExecuteCommand(*match.mCommand, envelope->mData);
    } catch (const std::exception& error) {
        engine::Log::Error("Decoding the reply to '{0}' failed: {1}", found->first, error.what());
        match.mDecoded = false;
    }
    return match;
}

std::shared_ptr<NetData> CommandService::GetNetDateFromList(std::string_view text) {
    return FindReply(text).mCommand;
}

bool CommandService::CheckIsArray(std::string_view text) {
    return ReplyEnvelope::IsArrayReply(text);
}

void CommandService::ExecuteCommand() {
    // Replies that arrive while these are handled wait for the next tick.
    std::vector<std::string> replies;
    replies.swap(m_commands);
    for (const std::string& text : replies) {
        if (!text.empty()) {
            ProcessReply(text);
        }
    }
    // Runs after the replies, so an answer already queued for this tick wins over its command's
    // time-out.
    CommandCheckAll();
}

void CommandService::ProcessReply(const std::string& text) {
    const bool failure = text.find(COMMANDTYPE_ERROR) != std::string::npos;
    if (!failure && CheckIsArray(text)) {
        return;
    }
    const Match match = FindReply(text);
    if (match.mCommand == nullptr) {
        return;
    }
    const NetData& nd = *match.mCommand;
    // Taken off first, so that whatever the handler sends next is a command of its own.
    RemoveCommand(nd);
    if (!match.mDecoded) {
        FailOnce(nd, "its reply could not be decoded");
    } else if (failure) {
        // The decoded record goes along, so a handler such as OnCashOut can read the error code.
        Invoke(nd, CallBackStatus::CALL_FALIED, nd.ResponseData);
    } else if (!Invoke(nd, CallBackStatus::CALL_SUCCESS,
                       nd.RequestConnectType == ERequestConnectType::RCT_Socket ? NetObject(match.mCommand)
                                                                                : nd.ResponseData)) {
        FailOnce(nd, "its reply handler failed");
    }
}

void CommandService::CommandCheckAll() {
    const std::int64_t now = NetClock::NowMillis();
    m_romoveList.clear();
    for (const auto& [key, nd] : m_commandList) {
        // The comparison is strict: a command exactly TIMEOUT old waits for a later tick. Entries
        // are only collected here, because erasing them would break the loop over the map.
        if (nd->RequestStatus != ERequestStatus::RS_NONE && now - nd->Time > TIMEOUT) {
            m_romoveList.push_back(nd);
        }
    }
    // Handlers run in the order the commands were made, whatever the map's order.
    std::sort(m_romoveList.begin(), m_romoveList.end(),
              [](const auto& a, const auto& b) { return a->Index < b->Index; });
    for (const auto& nd : m_romoveList) {
        RemoveCommand(*nd);
    }
    // Moved to a local list so that handlers cannot change the list being walked.
    const std::vector<std::shared_ptr<NetData>> timedOut = std::move(m_romoveList);
    m_romoveList.clear();
    for (const auto& nd : timedOut) {
        Invoke(*nd, CallBackStatus::CALL_FALIED, {});
    }
}

bool CommandService::Invoke(const NetData& nd, CallBackStatus status, const NetObject& data) {
    if (!nd.CallBackFc) {
        // Having no handler counts as success, so ProcessReply does not report a failure for it.
        return true;
    }
    try {
        nd.CallBackFc(status, data);
        return true;
    } catch (const std::exception& error) {
        engine::Log::Error("The handler of '{0}' failed: {1}", GetKey(nd), error.what());
    } catch (...) {
        engine::Log::Error("The handler of '{0}' failed.", GetKey(nd));
    }
    return false;
}

// Gives the handler one call with the failed status and an empty object, even if it has just
// thrown on the success call; a second throw is logged and goes no further.
void CommandService::FailOnce(const NetData& nd, std::string_view why) {
    engine::Log::Error("Reply to '{0}' dropped: {1}.", GetKey(nd), why);
    Invoke(nd, CallBackStatus::CALL_FALIED, {});
}

}  // namespace zorvek
