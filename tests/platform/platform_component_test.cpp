/*
 * Exercises the bridge between the game and a native implementation, using a fake that records
 * each call it overrides and never answers. A request goes out through the component and leaves a
 * handler under a key; the test then plays the native side by sending a message whose text is
 * split at "#", or holds JSON for a login. Recorded answers, analytics events and traced calls are
 * compared afterwards. The queue, used on its own and behind a component, holds messages until a
 * frame later than the one they were posted in. The fixture's store, log capture and lists are
 * shared by its component and handlers, so they have to outlive it.
 */
#include "platform/platform_component.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "data/store/data_access_manager.h"
#include "data/store/gm_dictionary_data.h"
#include "data/tables/gm_billing_info.h"
#include "engine/kv_store.h"
#include "engine/manual_clock.h"
#include "engine/node.h"
#include "engine/script_command.h"
#include "engine/time.h"
#include "framework/framework_registry.h"
#include "platform/native_message_queue.h"
#include "platform_trace.h"
#include "server/net_login_data.h"
#include "startup/game_entry.h"
#include "support/log_capture.h"

namespace zorvek {

namespace {

using zorvek::test::LogCapture;

// An implementation that answers nothing and remembers the calls it got.
class SilentPlatform final : public PlatformInterface {
  public:
    explicit SilentPlatform(std::vector<std::string>& calls) : m_Calls(calls) {}

    // The numbers are written as the implementation receives them, so a wrong enum conversion in
    // the component shows up in the text.
    void Vibrate(int time) override { m_Calls.push_back("Vibrate " + std::to_string(time)); }
    void Login(int type) override { m_Calls.push_back("Login " + std::to_string(type)); }
    void ShowAd(int type, const std::string& placeId, int px, int py) override {
        m_Calls.push_back("ShowAd " + std::to_string(type) + " " + placeId + " " + std::to_string(px) + " " +
                          std::to_string(py));
    }
    void ToPay(int payId, int payType) override {
        m_Calls.push_back("ToPay " + std::to_string(payId) + " " + std::to_string(payType));
    }

  private:
    // Refers to the list of the test, which has to outlive this object.
    std::vector<std::string>& m_Calls;
};

// One handler call: the answer's object as text and the status.
struct Answered {
    std::string data;
    CallBackStatus status = CallBackStatus::CALL_SUCCESS;
    // Lets whole vectors of answers be compared at once, which checks their order and count too.
    bool operator==(const Answered&) const = default;
};

// Turns an answer's payload into text: 7 becomes "7", a login record "o-1/Li", no payload "none".
// The pointer form of any_cast gives null on another type instead of throwing, so the types can be
// tried in turn and an unexpected one ends as "other".
std::string Describe(const std::any& data) {
    if (!data.has_value()) return "none";
    if (const int* number = std::any_cast<int>(&data)) return std::to_string(*number);
    if (const auto* login = std::any_cast<NetLoginData>(&data))
        return login->OpenId() + "/" + login->NickName();
    return "other";
}

class PlatformComponentTest : public ::testing::Test {
  protected:
    void SetUp() override { DataAccessManager::SetStore(&m_Store); }
    // Takes the pointer back while m_Store still exists, since the members are destroyed after
    // TearDown.
    void TearDown() override { DataAccessManager::SetStore(nullptr); }

    // Makes a handler that appends to answers, so the list shows the order of the calls. It
    // captures the fixture and must not be called once that is gone.
    PlatformComponent::CallBack Recorder() {
        return [this](const std::any& data, CallBackStatus status) {
            answers.push_back({Describe(data), status});
        };
    }

    // (id, label) of every analytics event reported so far.
    std::vector<std::pair<std::string, std::string>> Analytics() const {
        // A null label is stored as "", so an event without a label and one with an empty label
        // look alike here.
        std::vector<std::pair<std::string, std::string>> events;
        for (const auto& json : test::TraceLinesOf(log.traceLines, "analytics")) {
            events.emplace_back(json["id"], json["label"].is_null() ? "" : json["label"].get<std::string>());
        }
        return events;
    }
    std::vector<nlohmann::json> NativeTrace() const { return test::TraceLinesOf(log.traceLines, "native"); }

    engine::KvStore m_Store{":memory:"};
    LogCapture log{LogCapture::Trace::On};
    std::vector<std::string> calls;
    std::vector<Answered> answers;
    // Declared last, so it is built after calls, answers, log and m_Store and destroyed before
    // them. The implementation's reference to calls and the waiting recorders therefore stay valid
    // for its whole life.
    PlatformComponent platform{std::make_unique<SilentPlatform>(calls)};
};

// Each case makes a request, checks the key its handler waits under, and sends the same answer
// twice: the first must reach the handler and free the key, the second must reach nobody.
TEST_F(PlatformComponentTest, AnAnswerCallsItsHandlerOnceAndDropsIt) {
    const struct {
        const char* name;
        std::function<void(PlatformComponent&, PlatformComponent::CallBack)> request;
        std::string key;
        std::string message;
        std::string text;
        Answered expected;
    } cases[] = {
        {"login",
         [](PlatformComponent& p, auto cb) { p.Login(std::move(cb)); },
         "Login",
         "LoginData",
         R"({"openid":"o-1","name":"Li","iconurl":"http://a/b.png"})",
         {"o-1/Li", CallBackStatus::CALL_SUCCESS}},
        {"failed login",
         [](PlatformComponent& p, auto cb) { p.Login(std::move(cb)); },
         "Login",
         "LoginData",
         "",
         {"none", CallBackStatus::CALL_FALIED}},
        // An unreadable record still ends the wait, as a failure.
        {"unreadable login",
         [](PlatformComponent& p, auto cb) { p.Login(std::move(cb)); },
         "Login",
         "LoginData",
         "{oops",
         {"none", CallBackStatus::CALL_FALIED}},
        {"payment",
         [](PlatformComponent& p, auto cb) {
             GMBillingInfo row;
             // The payload comes from the answer "7#1": 7 is handed on as the data and 1 as the
             // status.
             row.PayIdx = 7;
             p.ToPay(row, std::move(cb));
         },
         "ToPay",
         "PaymentReturnData",
         "7#1",
         {"7", CallBackStatus::CALL_SUCCESS}},
        {"rewarded video",
         [](PlatformComponent& p, auto cb) {
             // The placement is part of the key, "AD_1002", so ads of different placements can
             // wait side by side.
             p.ShowAD(AdsType::AT_RewardVideo, "1002", std::move(cb), 0, 0);
         },
         "AD_1002",
         "OnVideoAdReward",
         "4#1#1002",
         {"4", CallBackStatus::CALL_SUCCESS}},
        // Statuses the game never produces still end the wait.
        {"interstitial that failed to load",
         [](PlatformComponent& p, auto cb) {
             p.ShowAD(AdsType::AT_Interstitial, "3003", std::move(cb), 0, 0);
         },
         "AD_3003",
         "OnVideoAdReward",
         "3#6#3003",
         {"3", CallBackStatus::CALL_LOADFALIED}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One component serves all the cases, so only the answers are reset; the freed key of one
        // case lets the next log in again.
        answers.clear();
        c.request(platform, Recorder());
        EXPECT_TRUE(platform.HasCallBack(c.key));
        ASSERT_TRUE(platform.ReceiveMessage(c.message, c.text));
        EXPECT_EQ(answers, (std::vector<Answered>{c.expected}));
        EXPECT_FALSE(platform.HasCallBack(c.key));
        platform.ReceiveMessage(c.message, c.text);
        EXPECT_EQ(answers.size(), 1u);
    }
}

// Statuses 8 and 9 are steps on the way: they add events but leave the handler waiting. Status 1
// ends the wait. The first event, 100002, belongs to the request itself and the last, 100102, to
// the final status.
TEST_F(PlatformComponentTest, RewardedVideoReportsItsWholeLifeAndWaitsForTheFinalStatus) {
    platform.ShowAD(AdsType::AT_RewardVideo, "1001", Recorder(), 0, 0);
    platform.OnVideoAdReward("4#8#1001");
    platform.OnVideoAdReward("4#9#1001");
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(platform.HasCallBack("AD_1001"));
    platform.OnVideoAdReward("4#1#1001");
    EXPECT_EQ(Analytics(),
              (std::vector<std::pair<std::string, std::string>>{
                  {"100002", "1001"}, {"100001", "1001"}, {"100201", "1001"}, {"100102", "1001"}}));
    EXPECT_EQ(answers, (std::vector<Answered>{{"4", CallBackStatus::CALL_SUCCESS}}));
    EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), "info:[Zorvek] OnVideoAdReward:4#1#1001"),
              log.lines.end());
}

// Statuses 4 and 2 report 100101 and status 1 reports 100102, while 6, 7 and 3 add nothing to the
// request's own 100002. The handler gets its status in all six cases.
TEST_F(PlatformComponentTest, FinalVideoStatusesChooseTheirEvent) {
    const struct {
        int status;
        std::optional<std::string> event;
    } cases[] = {{4, "100101"},     {2, "100101"},     {1, "100102"},
                 {6, std::nullopt}, {7, std::nullopt}, {3, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // The trace lines pile up over the loop, so without this the events of earlier cases would
        // be counted again.
        log.traceLines.clear();
        answers.clear();
        platform.ShowAD(AdsType::AT_RewardVideo, "1001", Recorder(), 0, 0);
        platform.OnVideoAdReward("4#" + std::to_string(c.status) + "#1001");
        std::vector<std::pair<std::string, std::string>> expected{{"100002", "1001"}};
        if (c.event) expected.emplace_back(*c.event, "1001");
        EXPECT_EQ(Analytics(), expected);
        EXPECT_EQ(answers, (std::vector<Answered>{{"4", static_cast<CallBackStatus>(c.status)}}));
    }
}

// A banner goes through the same waiting as a video, with 8 and 9 passed over and 4 ending it, but
// leaves no analytics event at any step.
TEST_F(PlatformComponentTest, OtherAdTypesReportNoAnalytics) {
    platform.ShowAD(AdsType::AT_Banner_Bottom, "2001", Recorder(), 0, 0);
    for (const char* text : {"2#8#2001", "2#9#2001"}) platform.OnVideoAdReward(text);
    EXPECT_TRUE(answers.empty());
    platform.OnVideoAdReward("2#4#2001");
    EXPECT_TRUE(Analytics().empty());
    EXPECT_EQ(answers, (std::vector<Answered>{{"2", CallBackStatus::CALL_CANCEL}}));
}

// Handlers are kept one per key, and the newest wins without the older one being told. A null
// handler replaces too: after the second ToPay the answer "3#1" calls nobody, and the list stays
// at {2}.
TEST_F(PlatformComponentTest, ASecondRequestReplacesTheWaitingHandler) {
    std::vector<int> called;
    platform.ShowAD(
        AdsType::AT_RewardVideo, "1001", [&](const std::any&, CallBackStatus) { called.push_back(1); }, 0, 0);
    platform.ShowAD(
        AdsType::AT_RewardVideo, "1001", [&](const std::any&, CallBackStatus) { called.push_back(2); }, 0, 0);
    platform.OnVideoAdReward("4#1#1001");
    EXPECT_EQ(called, std::vector<int>{2});

    GMBillingInfo row;
    row.PayIdx = 3;
    platform.ToPay(row, [&](const std::any&, CallBackStatus) { called.push_back(3); });
    platform.ToPay(row, nullptr);
    platform.PaymentReturnData("3#1");
    EXPECT_EQ(called, std::vector<int>{2});
}

// Unlike ads and payments, a login is not replaced. The second caller gets its failure at once,
// the implementation is asked only once, and the first handler stays in place for the real answer.
TEST_F(PlatformComponentTest, ASecondLoginWhileOneIsPendingIsRefused) {
    platform.Login(Recorder());
    platform.Login(Recorder());
    EXPECT_EQ(answers, (std::vector<Answered>{{"none", CallBackStatus::CALL_FALIED}}));
    EXPECT_EQ(calls, std::vector<std::string>{"Login 1"});
    platform.LoginData(R"({"openid":"o","name":"n"})");
    EXPECT_EQ(answers.back(), (Answered{"o/n", CallBackStatus::CALL_SUCCESS}));
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "info:登录微信"), 1);
}

TEST_F(PlatformComponentTest, AnUnreadableAnswerFailsItsRequestOnce) {
    const struct {
        const char* message;
        const char* text;
        // What the handlers of the video "1001", the video "1002" and the payment get.
        std::vector<Answered> expected;
    } cases[] = {
        {"OnVideoAdReward", "4#x#1001", {{"4", CallBackStatus::CALL_FALIED}}},
        {"OnVideoAdReward", "4#42#1001", {{"4", CallBackStatus::CALL_FALIED}}},
        {"OnVideoAdReward", "x#1#1001", {{"none", CallBackStatus::CALL_FALIED}}},
        {"OnVideoAdReward", "4##1001", {{"4", CallBackStatus::CALL_FALIED}}},
        // Without a placement nobody can tell whose answer it is: every waiting ad fails.
        {"OnVideoAdReward",
         "4#1",
         {{"none", CallBackStatus::CALL_FALIED}, {"none", CallBackStatus::CALL_FALIED}}},
        {"OnVideoAdReward",
         "",
         {{"none", CallBackStatus::CALL_FALIED}, {"none", CallBackStatus::CALL_FALIED}}},
        {"PaymentReturnData", "7#x", {{"7", CallBackStatus::CALL_FALIED}}},
        {"PaymentReturnData", "7", {{"7", CallBackStatus::CALL_FALIED}}},
        {"PaymentReturnData", "a#1", {{"none", CallBackStatus::CALL_FALIED}}},
        {"PaymentReturnData", "0#1#2", {{"0", CallBackStatus::CALL_FALIED}}},
        {"PaymentReturnData", "3#0", {{"3", CallBackStatus::CALL_FALIED}}},
    };
    // Three requests wait in each case: two videos and a payment. The expected list thus also
    // shows who must not be called, as with "4#x#1001", which fails video 1001 and leaves 1002 and
    // the payment waiting.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.message) + " '" + c.text + "'");
        answers.clear();
        log.Clear();
        platform.ShowAD(AdsType::AT_RewardVideo, "1001", Recorder(), 0, 0);
        platform.ShowAD(AdsType::AT_RewardVideo, "1002", Recorder(), 0, 0);
        GMBillingInfo row;
        // The row is the same for each case, yet answers naming 7, 0 or 3 all end this payment:
        // the id in the answer is handed on but does not select the handler.
        platform.ToPay(row, Recorder());
        // The result is true even though the text can't be read; it tells that the message name
        // was known.
        ASSERT_TRUE(platform.ReceiveMessage(c.message, c.text));
        EXPECT_EQ(answers, c.expected);
        EXPECT_EQ(log.CountContaining("is taken as a failure"), 1u);
        // A later readable answer finds nobody waiting for the failed request.
        platform.ReceiveMessage(c.message, c.text);
        // Handlers still waiting here are replaced when the next case makes the same requests, so
        // they can't add answers to it.
        EXPECT_EQ(answers.size(), c.expected.size());
    }
}

TEST_F(PlatformComponentTest, AnUnreadableVideoFailureIsReportedAsAFailedVideo) {
    platform.ShowAD(AdsType::AT_RewardVideo, "1001", Recorder(), 0, 0);
    // "show" is no number, so the status becomes a failure before the event is chosen, and the
    // same 100101 is reported as for statuses 4 and 2.
    platform.OnVideoAdReward("4#show#1001");
    EXPECT_EQ(Analytics(),
              (std::vector<std::pair<std::string, std::string>>{{"100002", "1001"}, {"100101", "1001"}}));
}

TEST_F(PlatformComponentTest, QueuedAnswersArriveAtALaterFrameInOrderAndAreTraced) {
    // A manual clock keeps the frame count under the test's control, so it is certain which
    // messages are due.
    engine::ManualClock clock;
    engine::Time::Reset(&clock);
    engine::Time::BeginFrame();
    NativeMessageQueue queue;
    PlatformComponent bridge(std::make_unique<SilentPlatform>(calls), queue);
    bridge.ShowAD(AdsType::AT_RewardVideo, "1002", Recorder(), 0, 0);
    bridge.Login(Recorder());
    // Posted by the main thread in this frame, and by another thread.
    queue.Post("OnVideoAdReward", "4#1#1002", engine::Time::FrameCount());
    // Joined before Update, so this message is surely in the queue. It carries no frame number and
    // is therefore due at once, although it was posted after the video's answer.
    std::thread([&queue] { queue.Post("LoginData", ""); }).join();
    bridge.Update(0.0f, 0.0f);
    EXPECT_EQ(answers, (std::vector<Answered>{{"none", CallBackStatus::CALL_FALIED}}));
    // Begins the next frame, which makes the message stamped with the previous one due.
    clock.Step();
    engine::Time::BeginFrame();
    bridge.Update(0.0f, 0.0f);
    EXPECT_EQ(answers, (std::vector<Answered>{{"none", CallBackStatus::CALL_FALIED},
                                              {"4", CallBackStatus::CALL_SUCCESS}}));
    std::vector<std::string> delivered;
    for (const auto& line : NativeTrace()) {
        // Requests going out are traced as the same kind; the answer flag picks out the messages
        // coming in.
        if (line.value("answer", false))
            delivered.push_back(line["call"].get<std::string>() + line["args"].dump());
    }
    EXPECT_EQ(delivered, (std::vector<std::string>{R"(LoginData[""])", R"(OnVideoAdReward["4#1#1002"])"}));
    // The clock is a local variable, so the engine's time has to let go of it before the test
    // returns.
    engine::Time::Reset(nullptr);
}

// Two messages stamped 5 and 4 share the queue with 500 unstamped ones from another thread.
// TakeBefore(4) has to pass over both stamped ones, since 4 is not before 4, and still give the
// others in the order they were posted.
TEST(NativeMessageQueueTest, TakesWhatCameBeforeTheFrameAndKeepsTheRestInOrder) {
    NativeMessageQueue queue;
    constexpr int kPosts = 500;
    std::thread other([&queue] {
        for (int i = 0; i < kPosts; ++i) queue.Post("M", std::to_string(i));
    });
    queue.Post("Now", "a", 5);
    queue.Post("Now", "b", 4);
    std::vector<std::string> taken;
    // Takes while the other thread is still posting, so that adding and taking really overlap.
    while (taken.size() < static_cast<std::size_t>(kPosts)) {
        for (const auto& message : queue.TakeBefore(4)) taken.push_back(message.text);
    }
    other.join();
    // One more take after the join would bring up a message delivered twice.
    for (const auto& message : queue.TakeBefore(4)) taken.push_back(message.text);
    ASSERT_EQ(taken.size(), static_cast<std::size_t>(kPosts));
    for (int i = 0; i < kPosts; ++i) EXPECT_EQ(taken[static_cast<std::size_t>(i)], std::to_string(i));
    const std::vector<NativeMessageQueue::Message> later = queue.TakeBefore(6);
    // Stamp 5 comes ahead of stamp 4: the queue keeps the order of posting and does not sort by
    // frame.
    EXPECT_EQ(later, (std::vector<NativeMessageQueue::Message>{{"Now", "a", 5}, {"Now", "b", 4}}));
}

// Calls are traced by the component, not by the implementation. That is why the trace also lists
// CloseAd, HideLogo and others that the fake does not override and which are absent from calls.
TEST_F(PlatformComponentTest, EveryCallIntoTheImplementationIsTraced) {
    GMBillingInfo row;
    row.PayIdx = 5;
    // A null handler is allowed: the request still goes out with its position.
    platform.ShowAD(AdsType::AT_Native, "4001", nullptr, 120, 300);
    platform.CloseAd(AdsType::AT_Native);
    platform.Login(nullptr);
    platform.ToPay(row, nullptr);
    platform.Vibrate(20, true);
    platform.HideLogo();
    EXPECT_FALSE(platform.IsIphoneX());
    EXPECT_EQ(platform.GetChannel(), "");
    EXPECT_FALSE(platform.JoinQQGroup("key"));
    platform.CopyToClipboard("text");
    // Coming to the foreground shows an interstitial, traced as ShowAd with type 3 and placement
    // "3002"; the text passed in does not appear.
    platform.EnterForeground("any");
    std::vector<std::string> traced;
    for (const auto& line : NativeTrace())
        traced.push_back(line["call"].get<std::string>() + line["args"].dump());
    EXPECT_EQ(traced, (std::vector<std::string>{R"(ShowAd[5,"4001",120,300])", "CloseAd[5]", "Login[1]",
                                                "ToPay[5,0]", "Vibrate[20]", "HideLogo[]", "IsIphoneX[]",
                                                "GetChannel[]", R"(JoinQQGroup["key"])",
                                                R"(CopyToClipboard["text"])", R"(ShowAd[3,"3002",0,0])"}));
    EXPECT_EQ(calls, (std::vector<std::string>{"ShowAd 5 4001 120 300", "Login 1", "ToPay 5 0", "Vibrate 20",
                                               "ShowAd 3 3002 0 0"}));
}

TEST_F(PlatformComponentTest, VibrationFollowsTheSwitch) {
    // With false as its second argument, Vibrate obeys this switch. The dictionary is a single
    // shared instance, so both values are set here and not taken from what an earlier test left.
    GMDictionaryData::Instance().SetValue("VibrateSwitch", 0, false);
    platform.Vibrate(10, false);
    EXPECT_TRUE(calls.empty());
    GMDictionaryData::Instance().SetValue("VibrateSwitch", 1, false);
    platform.Vibrate(10, false);
    EXPECT_EQ(calls, std::vector<std::string>{"Vibrate 10"});
}

// Case and surrounding blanks don't matter, and the first three letters are enough: "ipa" counts
// as an iPad, "ip" is too short and "iPhone12,1" differs at the third letter.
TEST(PlatformComponentModelTest, IpadIsToldFromTheModelText) {
    const std::pair<const char*, bool> cases[] = {
        {"iPad8,1", true}, {"  IPAD Pro ", true}, {"iPhone12,1", false}, {"ipa", true},
        {"ip", false},     {"", false},           {"Desktop", false},    {"SM-G9910", false},
    };
    for (const auto& [model, ipad] : cases) EXPECT_EQ(PlatformComponent::IsIpadModel(model), ipad) << model;
}

// RunScriptCommand is static and finds its component through GameEntry, so the entry has to be
// started with a registry first. The fixture's own component takes no part.
TEST_F(PlatformComponentTest, ScriptCommandsDeliverNativeMessages) {
    framework::FrameworkRegistry registry;
    auto* registered = registry.Add<PlatformComponent>(std::make_unique<SilentPlatform>(calls));
    engine::Node scene("Scene");
    GameEntry::Start(registry, scene);
    ASSERT_EQ(GameEntry::Platform(), registered);
    registered->ShowAD(AdsType::AT_RewardVideo, "1002", Recorder(), 0, 0);

    // The first word names the message and the rest is its text, here "4#4#1002", where the second
    // 4 is the cancel status.
    PlatformComponent::RunScriptCommand({"native", "OnVideoAdReward 4#4#1002", 1});
    EXPECT_EQ(answers, (std::vector<Answered>{{"4", CallBackStatus::CALL_CANCEL}}));
    // A login record with blanks in it arrives whole.
    registered->Login(Recorder());
    PlatformComponent::RunScriptCommand({"native", R"(LoginData {"openid": "o 2", "name": "A B"})", 2});
    EXPECT_EQ(answers.back(), (Answered{"o 2/A B", CallBackStatus::CALL_SUCCESS}));
    log.lines.clear();
    PlatformComponent::RunScriptCommand({"native", "Unknown 1", 3});
    PlatformComponent::RunScriptCommand({"native", "", 4});
    EXPECT_EQ(log.lines.size(), 2u);
    for (const auto& line : log.lines) EXPECT_EQ(line.rfind("warning:", 0), 0u) << line;
    // The registry and the scene are local, so the entry is cleared before they go out of scope.
    GameEntry::Clear();
}

}  // namespace

}  // namespace zorvek
