/*
 * Passes the game's requests to the native platform and routes the answers back to the callbacks
 * waiting for them. A request with a callback stores it in mCallBacks under a login, payment or
 * placement key, then goes out through Call, which traces it. Answers arrive as text: Update takes
 * the queued messages of earlier frames and ReceiveMessage picks the handler by name. The login,
 * ad and payment handlers parse the text and finish through Answer, which removes the callback and
 * runs it. Unreadable text counts as a failure, so that the waiting side is not left hanging.
 */
#include "platform/platform_component.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <utility>
#include <vector>

#include "data/store/constant_data_key.h"
#include "data/store/gm_dictionary_data.h"
#include "data/tables/gm_billing_info.h"
#include "engine/device.h"
#include "engine/json_record.h"
#include "engine/log.h"
#include "engine/script_command.h"
#include "engine/time.h"
#include "platform/statistics_manager.h"
#include "server/net_login_data.h"
#include "startup/game_entry.h"
#include "util/gm_debug.h"

#ifdef __ANDROID__
#include "platform/jni_component.h"
#endif

namespace zorvek {

namespace {

// Used when the constructor is given no platform; outside Android it is the base class with its
// default bodies.
std::unique_ptr<PlatformInterface> DefaultPlatform() {
#ifdef __ANDROID__
    return std::make_unique<JniComponent>();
#else
    return std::make_unique<PlatformInterface>();
#endif
}

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "12" gives 12, while "12x", an empty text and a value too
    // large for int give none.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A CallBackStatus value, or none for any other text.
std::optional<CallBackStatus> ParseStatus(std::string_view text) {
    const std::optional<int> value = ParseInt(text);
    // Relies on CALL_SUCCESS and CALL_AD_CLICK being the lowest and highest values; a status added
    // outside that range would count as unreadable.
    if (!value || *value < static_cast<int>(CallBackStatus::CALL_SUCCESS) ||
        *value > static_cast<int>(CallBackStatus::CALL_AD_CLICK)) {
        return std::nullopt;
    }
    return static_cast<CallBackStatus>(*value);
}

// The text split at its first `count - 1` marks '#'; fewer parts when it has fewer marks.
std::vector<std::string_view> SplitFields(std::string_view text, std::size_t count) {
    std::vector<std::string_view> fields;
    // Stops one part early so that the last part keeps further marks: "1#0#a#b" with a count of 3
    // gives "1", "0" and "a#b". At least one part is always returned, so callers may read
    // fields[0] even for an empty text. The parts point into the text and must not outlive it.
    while (fields.size() + 1 < count) {
        const std::size_t mark = text.find('#');
        if (mark == std::string_view::npos) break;
        fields.push_back(text.substr(0, mark));
        text.remove_prefix(mark + 1);
    }
    fields.push_back(text);
    return fields;
}

// The prefix is what lets FailWaitingAds pick the ad callbacks out of the map shared with login
// and payment.
std::string AdKey(std::string_view placeId) {
    return std::string(PlatformComponent::AdKeyPrefix) + std::string(placeId);
}

// The integer as the handler's object, or none.
std::any IntObject(std::optional<int> value) {
    return value ? std::any(*value) : std::any();
}

void WarnMalformed(std::string_view message, std::string_view data) {
    engine::Log::Warning("Native message '{0}' with the unreadable text '{1}' is taken as a failure.",
                         message, data);
}

}  // namespace

// The queue is held by reference and cleared in the destructor, so it must outlive this object.
PlatformComponent::PlatformComponent(std::unique_ptr<PlatformInterface> platform,
                                     NativeMessageQueue& messages)
    : mPlatform(platform != nullptr ? std::move(platform) : DefaultPlatform()), mMessages(messages) {}

PlatformComponent::~PlatformComponent() {
    // Answers to a game that is gone have nobody to reach.
    mMessages.Clear();
}

void PlatformComponent::Update(float elapseSeconds, float realElapseSeconds) {
    static_cast<void>(elapseSeconds);
    static_cast<void>(realElapseSeconds);
    // The batch is moved out of the queue and the lock released before the first handler runs, so
    // a handler may post new messages without a deadlock or a change to this loop.
    for (const NativeMessageQueue::Message& message : mMessages.TakeBefore(engine::Time::FrameCount())) {
        ReceiveMessage(message.method, message.text);
    }
}

PlatformInterface& PlatformComponent::Call(std::string_view name, engine::Trace::Fields args) {
    // Traced before the platform is returned, so the record of a request comes ahead of whatever
    // the request sets off.
    engine::Trace::Emit("native", {{"call", name}, {"args", std::move(args)}});
    return *mPlatform;
}

void PlatformComponent::Answer(std::string_view key, const std::any& data, CallBackStatus status) {
    const auto found = mCallBacks.find(key);
    // No callback waits when none was given or it has already been answered; a repeated answer
    // therefore does nothing.
    if (found == mCallBacks.end()) return;
    // Out of the map before the call, so the handler may make the same request again.
    CallBack callBack = std::move(found->second);
    mCallBacks.erase(found);
    if (callBack) callBack(data, status);
}

void PlatformComponent::ShowAD(AdsType type, const std::string& placeId, CallBack callBack, int px, int py) {
    if (type == AdsType::AT_RewardVideo) {
        StatisticsManager::Event(std::string_view("100002"), std::string_view(placeId));
    }
    // Stored before the native call, so it is in place however soon the answer comes. A second
    // request for the same placement replaces the waiting callback, while a request without a
    // callback leaves it there.
    if (callBack) mCallBacks.insert_or_assign(AdKey(placeId), std::move(callBack));
    const int adType = static_cast<int>(type);
    Call("ShowAd", engine::Trace::Fields::array({adType, placeId, px, py})).ShowAd(adType, placeId, px, py);
}

void PlatformComponent::CloseAd(AdsType type) {
    const int adType = static_cast<int>(type);
    Call("CloseAd", engine::Trace::Fields::array({adType})).CloseAd(adType);
}

void PlatformComponent::Login(CallBack action) {
    // The pending login keeps its callback, and the new caller is told of the failure at once,
    // inside this call.
    if (HasCallBack(LoginKey)) {
        engine::Log::Warning("A WeChat login is already pending; the new request is refused.");
        if (action) action(std::any(), CallBackStatus::CALL_FALIED);
        return;
    }
    if (action) mCallBacks.emplace(LoginKey, std::move(action));
    engine::Log::Info("登录微信");
    Call("Login", engine::Trace::Fields::array({1})).Login(1);
}

void PlatformComponent::ToPay(const GMBillingInfo& bInfo, CallBack callBack) {
    // A new payment takes the place of an earlier one, unlike Login. The erase is needed because
    // emplace leaves an existing entry as it is, and because a payment without a callback must not
    // be answered through the old one.
    mCallBacks.erase(std::string(ToPayKey));
    if (callBack) mCallBacks.emplace(ToPayKey, std::move(callBack));
    Call("ToPay", engine::Trace::Fields::array({bInfo.PayIdx, 0})).ToPay(bInfo.PayIdx, 0);
}

void PlatformComponent::ToPay(int pId, CallBack callBack) {
    static_cast<void>(pId);
    static_cast<void>(callBack);
}

void PlatformComponent::Vibrate(int time, bool isBattle) {
    static_cast<void>(isBattle);
    // A switch that was never stored counts as on, through the default of 1. When it is off, the
    // call is neither traced nor made.
    if (GMDictionaryData::Instance().GetInt(Constant::DataKey::VibrateSwitch, 1) == 0) return;
    Call("Vibrate", engine::Trace::Fields::array({time})).Vibrate(time);
}

void PlatformComponent::HideLogo() {
    // An empty array, so that args is an array in the trace for calls without arguments too.
    Call("HideLogo", engine::Trace::Fields::array()).HideLogo();
}

void PlatformComponent::CheckVersion() {
    Call("CheckVersion", engine::Trace::Fields::array()).CheckVersion();
}

bool PlatformComponent::IsIphoneX() {
    return Call("IsIphoneX", engine::Trace::Fields::array()).IsIphoneX();
}

std::string PlatformComponent::GetChannel() {
    return Call("GetChannel", engine::Trace::Fields::array()).GetChannel();
}

void PlatformComponent::SubmitScore(int type, int score) {
    Call("SubmitScore", engine::Trace::Fields::array({type, score})).SubmitScore(type, score);
}

void PlatformComponent::OpenLeaderboards() {
    Call("OpenLeaderboards", engine::Trace::Fields::array()).OpenLeaderboards();
}

bool PlatformComponent::JoinQQGroup(const std::string& key) {
    return Call("JoinQQGroup", engine::Trace::Fields::array({key})).JoinQQGroup(key);
}

void PlatformComponent::CopyToClipboard(const std::string& input) {
    Call("CopyToClipboard", engine::Trace::Fields::array({input})).CopyToClipboard(input);
}

bool PlatformComponent::IsIpad() const {
    return IsIpadModel(engine::Device::Model());
}

bool PlatformComponent::IsIpadModel(std::string_view model) {
    // Takes unsigned char because isspace, like tolower below, is undefined for the negative
    // values a plain char may have.
    const auto isBlank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!model.empty() && isBlank(static_cast<unsigned char>(model.front()))) model.remove_prefix(1);
    while (!model.empty() && isBlank(static_cast<unsigned char>(model.back()))) model.remove_suffix(1);
    // Only the first three letters decide, in either case: " iPad8,1" gives "ipa" and is true,
    // "iPhone12,1" gives "iph" and is false. A model shorter than three letters gives a shorter
    // head, and so false.
    std::string head(model.substr(0, 3));
    std::transform(head.begin(), head.end(), head.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (head == "iph") return false;
    return head == "ipa";
}

void PlatformComponent::LoginData(const std::string& data) {
    std::any record;
    // Failure is the starting value, so an empty text reaches the callback as a failed login with
    // an empty object and no warning.
    CallBackStatus status = CallBackStatus::CALL_FALIED;
    if (!data.empty()) {
        GMDebug::Log("RawLoginData:" + data);
        NetLoginData login;
        // An unreadable record is a failed login, so the waiting screen is answered all the same.
        if (engine::FromJson(data, login)) {
            record = std::move(login);
            status = CallBackStatus::CALL_SUCCESS;
        } else {
            WarnMalformed("LoginData", data);
        }
    }
    Answer(LoginKey, record, status);
}

void PlatformComponent::OnVideoAdReward(const std::string& data) {
    GMDebug::Log("OnVideoAdReward:" + data);
    // The text has the form type#status#placement; the placement comes last and may itself contain
    // marks.
    const std::vector<std::string_view> fields = SplitFields(data, 3);
    const std::optional<int> adType = ParseInt(fields[0]);
    std::optional<CallBackStatus> status = fields.size() > 1 ? ParseStatus(fields[1]) : std::nullopt;
    // A bad type or status with a placement present fails that one ad; a missing placement is
    // handled separately below.
    if (!adType || !status || fields.size() < 3) {
        WarnMalformed("OnVideoAdReward", data);
        status = CallBackStatus::CALL_FALIED;
    }
    if (fields.size() < 3) {
        // No placement to tell whose answer it is: every ad still waiting fails rather than waits
        // for an answer that may never come.
        FailWaitingAds();
        return;
    }
    const std::string_view placeId = fields[2];
    // An empty optional never equals a number, so an unreadable type is not counted as a reward
    // video.
    const bool rewardVideo = adType == static_cast<int>(AdsType::AT_RewardVideo);
    // A click or a showing is not the end of the ad, so the callback stays in the map for the
    // answer that is.
    if (status == CallBackStatus::CALL_AD_CLICK || status == CallBackStatus::CALL_AD_SHOW) {
        if (rewardVideo) {
            StatisticsManager::Event(status == CallBackStatus::CALL_AD_CLICK ? "100201" : "100001", placeId);
        }
        return;
    }
    if (rewardVideo) {
        // Cancelling and failing share one event and success has another; any other status sends
        // none, but is answered all the same.
        if (status == CallBackStatus::CALL_CANCEL || status == CallBackStatus::CALL_FALIED) {
            StatisticsManager::Event(std::string_view("100101"), placeId);
        } else if (status == CallBackStatus::CALL_SUCCESS) {
            StatisticsManager::Event(std::string_view("100102"), placeId);
        }
    }
    // The status has a value by now, because an unreadable one was replaced by CALL_FALIED. The
    // type may still be missing, and the handler then gets an empty object.
    Answer(AdKey(placeId), IntObject(adType), *status);
}

void PlatformComponent::FailWaitingAds() {
    // The keys are copied first, since Answer erases from the map and a handler may add to it,
    // which would upset a loop over mCallBacks itself. An ad that a handler requests under a new
    // key is not in the list and goes on waiting.
    std::vector<std::string> waiting;
    for (const auto& [key, callBack] : mCallBacks) {
        if (key.starts_with(AdKeyPrefix)) waiting.push_back(key);
    }
    for (const std::string& key : waiting) Answer(key, std::any(), CallBackStatus::CALL_FALIED);
}

void PlatformComponent::PaymentReturnData(const std::string& data) {
    // The text has the form id#status. A lone "7" has no status, so it is answered as a failure
    // that still carries the id 7.
    const std::vector<std::string_view> fields = SplitFields(data, 2);
    const std::optional<int> payId = ParseInt(fields[0]);
    std::optional<CallBackStatus> status = fields.size() > 1 ? ParseStatus(fields[1]) : std::nullopt;
    if (!payId || !status) {
        WarnMalformed("PaymentReturnData", data);
        status = CallBackStatus::CALL_FALIED;
    }
    // All payments share one key, so the waiting callback is found without the id, which is just
    // handed to it.
    Answer(ToPayKey, IntObject(payId), *status);
}

void PlatformComponent::EnterForeground(const std::string& key) {
    static_cast<void>(key);
    // No callback is stored, so the answer to this ad ends in Answer without effect unless another
    // request waits under the same placement.
    ShowAD(AdsType::AT_Interstitial, "3002", nullptr, 0, 0);
}

bool PlatformComponent::ReceiveMessage(std::string_view method, const std::string& text) {
    using Message = void (PlatformComponent::*)(const std::string&);
    // A new kind of answer needs an entry here. The name must equal the one the native side sends,
    // including upper and lower case.
    static constexpr std::pair<std::string_view, Message> kMessages[] = {
        {"LoginData", &PlatformComponent::LoginData},
        {"OnVideoAdReward", &PlatformComponent::OnVideoAdReward},
        {"PaymentReturnData", &PlatformComponent::PaymentReturnData},
        {"EnterForeground", &PlatformComponent::EnterForeground},
    };
    // Traced before the name is looked up, so unknown messages are recorded too; the answer mark
    // sets them apart from the requests traced in Call.
    engine::Trace::Emit("native",
                        {{"call", method}, {"args", engine::Trace::Fields::array({text})}, {"answer", true}});
    for (const auto& [name, answer] : kMessages) {
        if (name == method) {
            (this->*answer)(text);
            return true;
        }
    }
    engine::Log::Warning("Unknown native message '{0}'.", method);
    return false;
}

void PlatformComponent::RunScriptCommand(const engine::ScriptCommand& command) {
    PlatformComponent* platform = GameEntry::Platform();
    const std::vector<std::string> parts = command.Split(2);
    // Checked before use, because a script line may run without a platform component or without a
    // message name.
    if (platform == nullptr || parts.empty()) {
        engine::Log::Warning("Script line {0}: 'native' needs a platform component and a message name.",
                             command.mLine);
        return;
    }
    // Goes past the queue, so the handler runs inside this call and not at a later update. A
    // message without a text gets an empty one, which for LoginData means a failed login.
    platform->ReceiveMessage(parts[0], parts.size() > 1 ? parts[1] : std::string());
}

}  // namespace zorvek
