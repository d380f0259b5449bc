// Fuzzes the command service's reply matching and decoding: every line of the input is one reply
// text, queued for one tick while a command of every name waits. Whatever the replies say, each
// command's handler runs exactly once (by reply or by time-out) with the reply record of its name.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/kv_store.h"
#include "server/command_handler.h"
#include "server/command_service.h"
#include "server/constant_net_key.h"
#include "server/net_array.h"
#include "server/net_bonus_value.h"
#include "server/net_cash_log.h"
#include "server/net_clock.h"
#include "server/net_int_value.h"
#include "server/net_player_data.h"
#include "server/net_string_value.h"
#include "support/fuzz_check.h"

namespace zorvek::fuzz {
namespace {

template <typename T>
bool Holds(const NetObject& data) {
    return data.Get<T>() != nullptr;
}

bool Nothing(const NetObject& data) {
    return !data.HasValue();
}

// In the order they are sent, so that command N carries serial N: "playerLogin" is 1, "time" 4.
struct Pending {
    std::string_view command;
    bool (*decoded)(const NetObject& data);
};
constexpr Pending kPending[] = {
    {Constant::NetKey::Login, &Holds<NetPlayerData>},
    {Constant::NetKey::UploadData, &Holds<std::string>},
    {Constant::NetKey::FindData, &Holds<std::string>},
    {Constant::NetKey::Time, &Holds<NetStringValue>},
    {Constant::NetKey::AddCash, &Holds<NetBonusValue>},
    {Constant::NetKey::DoubleCash, &Holds<NetBonusValue>},
    {Constant::NetKey::OutCash, &Holds<NetIntValue>},
    {Constant::NetKey::GetCash, &Holds<NetArray<NetCashLog>>},
    {Constant::NetKey::CheckMail, &Holds<NetIntValue>},
    {Constant::NetKey::FindMail, &Nothing},
};

std::int64_t& Now() {
    static std::int64_t now = 1'700'000'000'000;
    return now;
}

// The game's decoder, registered once; its "time" goes to the process's own queue and stays there.
void RegisterDecoder() {
    static const bool registered = [] {
        engine::KvStore::SetShared(std::make_unique<engine::KvStore>(":memory:"));
        NetClock::SetSource([] { return Now(); });
        CommandHandler::Instance().init();
        return true;
    }();
    static_cast<void>(registered);
}

}  // namespace
}  // namespace zorvek::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zorvek;
    using namespace zorvek::fuzz;
    RegisterDecoder();
    CommandService service([](NetData&) {});
    NetData::m_currentIndex = 1;
    std::vector<int> calls(std::size(kPending), 0);
    for (std::size_t i = 0; i < std::size(kPending); ++i) {
        const Pending& pending = kPending[i];
        service.AddExecuteCommand(std::make_shared<NetData>(
            std::string(pending.command), NetObject{},
            [&calls, i, pending](CallBackStatus status, const NetObject& reply) {
                ++calls[i];
                Check(calls[i] == 1, "a handler runs once", pending.command);
                Check(status == CallBackStatus::CALL_SUCCESS || status == CallBackStatus::CALL_FALIED,
                      "a reply succeeds or fails", pending.command);
                Check(Nothing(reply) || pending.decoded(reply), "a reply is decoded as its command's record",
                      pending.command);
            },
            false, true));
    }
    ForEachLine(AsText(data, size),
                [&service](std::string_view reply) { service.AddExecuteCommand(std::string(reply)); });
    service.ExecuteCommand();
    Now() += CommandService::TIMEOUT + 1;
    service.ExecuteCommand();
    for (std::size_t i = 0; i < std::size(kPending); ++i) {
        Check(calls[i] == 1, "every command ends once, by its reply or by its time-out", kPending[i].command);
    }
    return 0;
}
