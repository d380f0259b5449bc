// Fuzzes the native side's answer messages, one "MESSAGE TEXT" a line as the `native` script command
// takes them, while an ad, a login and a payment wait: each waiting handler runs at most once, with
// its answer's object, and is gone once it has run.
#include <any>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/gm_billing_info.h"
#include "engine/script_command.h"
#include "platform/platform_component.h"
#include "server/net_login_data.h"
#include "support/fuzz_check.h"

namespace zorvek::fuzz {
namespace {

// A native side that never answers by itself: only the fuzzed messages do.
class SilentPlatform final : public PlatformInterface {
  public:
    void Login(int) override {}
    void ShowAd(int, const std::string&, int, int) override {}
    void ToPay(int, int) override {}
};

struct Waiting {
    std::string key;
    int calls = 0;
};

PlatformComponent::CallBack Handler(Waiting& waiting, bool login) {
    return [&waiting, login](const std::any& data, CallBackStatus status) {
        ++waiting.calls;
        Check(waiting.calls == 1, "an answer's handler runs once", waiting.key);
        if (login) {
            Check((status == CallBackStatus::CALL_SUCCESS) == (std::any_cast<NetLoginData>(&data) != nullptr),
                  "a login succeeds exactly when it brings a record");
        } else {
            // An answer too broken to name its ad fails every waiting ad, without a number.
            Check(status == CallBackStatus::CALL_FALIED || std::any_cast<int>(&data) != nullptr,
                  "an ad or payment answer brings its number unless it failed", waiting.key);
        }
        const bool ad = waiting.key.starts_with(PlatformComponent::AdKeyPrefix);
        Check(!ad || (status != CallBackStatus::CALL_AD_SHOW && status != CallBackStatus::CALL_AD_CLICK),
              "show and click reports leave an ad's handler waiting", waiting.key);
    };
}

}  // namespace
}  // namespace zorvek::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zorvek;
    using namespace zorvek::fuzz;
    PlatformComponent platform(std::make_unique<SilentPlatform>());
    std::array<Waiting, 5> waiting{{{"AD_1001"}, {"AD_1002"}, {"AD_3003"}, {"Login"}, {"ToPay"}}};
    platform.ShowAD(AdsType::AT_RewardVideo, "1001", Handler(waiting[0], false), 0, 0);
    platform.ShowAD(AdsType::AT_RewardVideo, "1002", Handler(waiting[1], false), 0, 0);
    platform.ShowAD(AdsType::AT_Interstitial, "3003", Handler(waiting[2], false), 0, 0);
    platform.Login(Handler(waiting[3], true));
    GMBillingInfo billing;
    billing.PayIdx = 7;
    platform.ToPay(billing, Handler(waiting[4], false));

    int line = 0;
    ForEachLine(AsText(data, size), [&](std::string_view text) {
        const engine::ScriptCommand command{"native", std::string(text), ++line};
        const std::vector<std::string> parts = command.Split(2);
        if (!parts.empty()) platform.ReceiveMessage(parts[0], parts.size() > 1 ? parts[1] : std::string());
    });
    for (const Waiting& handler : waiting) {
        Check(platform.HasCallBack(handler.key) == (handler.calls == 0), "a handler waits until it has run",
              handler.key);
    }
    return 0;
}
