/*
 * Exercises the static notification calls against an event bus: a handler is added under an id, a
 * push queues an event for that id, and the bus delivers it at its next Update. The bus pointer is
 * shared by all the static calls, so the fixture sets it before each of its tests and clears it
 * afterwards. Two small listeners record what reaches them, one by counting and one by reading the
 * event's key and user data. The last test runs without the fixture, to see what the calls do when
 * no bus is set.
 */
#include "events/gm_notification.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "events/constant_notification.h"
#include "events/gm_event_args.h"
#include "framework/variable/variable_any.h"
#include "support/log_capture.h"

namespace {

using zorvek::test::LogCapture;

namespace Notification = zorvek::Constant::Notification;
using framework::EventHandler;
using framework::GameEventArgs;
using zorvek::GMEventArgs;
using zorvek::GMNotification;

// The loading screen's way of reading its notifications, reduced to what it records.
struct LoadingListener {
    // Gets the key of every GMEventArgs that arrives, while logins gets one entry per LoginFinish,
    // so the two lists differ in length.
    std::vector<std::string> seen;
    std::vector<bool> logins;
    void OnLoading(const void*, const GameEventArgs& e) {
        // The id alone does not tell the class of the arguments, so the cast is checked and events
        // of another class are ignored.
        const auto* args = dynamic_cast<const GMEventArgs*>(&e);
        if (args == nullptr) return;
        seen.push_back(args->EventType);
        if (args->EventType == Notification::LoginFinish) {
            // User data that is missing or does not read as a bool counts as false, so a
            // LoginFinish without data still leaves an entry.
            logins.push_back(framework::ReadBool(args->UserData).value_or(false));
        }
    }
};

struct MoneyListener {
    int refreshes = 0;
    void RefreshMoney(const void*, const GameEventArgs&) { ++refreshes; }
};

// Carries the loading id but is not a GMEventArgs, which takes the listener through its early
// return.
class OtherArgs : public GameEventArgs {
  public:
    int Id() const override { return Notification::EventId_Loading; }
    void Clear() override {}
};

class NotificationTest : public ::testing::Test {
  protected:
    void SetUp() override { GMNotification::SetEventComponent(&bus); }
    // The static pointer would otherwise outlive the bus, which is a member destroyed with the
    // fixture, and the test without a bus would not find it null.
    void TearDown() override { GMNotification::SetEventComponent(nullptr); }
    framework::EventComponent bus;
};

TEST_F(NotificationTest, SubscribesOnceAndRemovesOnlyWhatIsThere) {
    MoneyListener battle;
    GMNotification::AddNotification(Notification::EventId_RefreshMoney,
                                    {&battle, &MoneyListener::RefreshMoney});
    // Same object and same method under the other subscribing call: the count stays at 1, and the
    // single push below runs the handler once, not twice.
    GMNotification::SubscribeNotification(Notification::EventId_RefreshMoney,
                                          {&battle, &MoneyListener::RefreshMoney});
    EXPECT_EQ(bus.Count(Notification::EventId_RefreshMoney), 1u);

    GMNotification::Push(&battle, Notification::EventId_RefreshMoney, "");
    bus.Update();
    EXPECT_EQ(battle.refreshes, 1);

    // A handler is matched by object as well as by method, so removing the stranger's RefreshMoney
    // must leave the one of battle in place.
    MoneyListener stranger;
    GMNotification::RemoveNotification(Notification::EventId_RefreshMoney,
                                       {&stranger, &MoneyListener::RefreshMoney});
    // The right handler under the wrong id is not there either, and asking for its removal changes
    // nothing.
    GMNotification::RemoveNotification(Notification::EventId_RefreshBonus,
                                       {&battle, &MoneyListener::RefreshMoney});
    EXPECT_EQ(bus.Count(Notification::EventId_RefreshMoney), 1u);
    GMNotification::UnsubscribeNotification(Notification::EventId_RefreshMoney,
                                            {&battle, &MoneyListener::RefreshMoney});
    // The handler is already gone at this point; a second removal has to be harmless.
    GMNotification::RemoveNotification(Notification::EventId_RefreshMoney,
                                       {&battle, &MoneyListener::RefreshMoney});
    EXPECT_EQ(bus.Count(Notification::EventId_RefreshMoney), 0u);

    // A refresh pushed while nobody listens reaches nobody.
    GMNotification::Push(&battle, Notification::EventId_RefreshMoney, "");
    // The update that would deliver the push is needed before the check, as the count could not
    // have changed without it.
    bus.Update();
    EXPECT_EQ(battle.refreshes, 1);
}

TEST_F(NotificationTest, PushesArriveAtTheNextUpdateEachOnce) {
    MoneyListener battle;
    GMNotification::AddNotification(Notification::EventId_RefreshMoney,
                                    {&battle, &MoneyListener::RefreshMoney});
    // Three equal pushes are not merged: each is delivered on its own, which takes the count from
    // 0 to 3 in one update.
    for (int i = 0; i < 3; ++i) GMNotification::Push(nullptr, Notification::EventId_RefreshMoney, "");
    EXPECT_EQ(battle.refreshes, 0);
    bus.Update();
    EXPECT_EQ(battle.refreshes, 3);
    // The first update emptied the queue, so a second one delivers nothing again.
    bus.Update();
    EXPECT_EQ(battle.refreshes, 3);
}

TEST_F(NotificationTest, LoadingHandlerReadsKeysAndTheLoginFinishFlag) {
    LoadingListener loading;
    GMNotification::AddNotification(Notification::EventId_Loading, {&loading, &LoadingListener::OnLoading});
    // pointedTrue is passed by address and read only during Update, so it has to stay alive until
    // then.
    bool plainTrue = true;
    framework::VarBoolean pointedTrue = true;
    GMNotification::Push(nullptr, Notification::EventId_Loading, Notification::ContinueLoading);
    GMNotification::Push(nullptr, Notification::EventId_Loading, Notification::LoginFinish,
                         framework::VarBoolean(true));
    GMNotification::Push(nullptr, Notification::EventId_Loading, Notification::LoginFinish,
                         framework::VarBoolean(false));
    GMNotification::Push(nullptr, Notification::EventId_Loading, Notification::LoginFinish);
    GMNotification::Push(nullptr, Notification::EventId_Loading, Notification::LoginFinish, 1);
    GMNotification::Push(nullptr, Notification::EventId_Loading, Notification::LoginFinish, plainTrue);
    GMNotification::Push(nullptr, Notification::EventId_Loading, Notification::LoginFinish, &pointedTrue);
    // Goes straight to the bus to send arguments of another class; the eight pushes all show up in
    // seen, and this event does not.
    bus.Fire(nullptr, std::make_unique<OtherArgs>());
    GMNotification::Push(nullptr, Notification::EventId_Loading, Notification::STARTGAME);
    bus.Update();

    EXPECT_EQ(loading.seen,
              (std::vector<std::string>{"ContinueLoading", "LoginFinish", "LoginFinish", "LoginFinish",
                                        "LoginFinish", "LoginFinish", "LoginFinish", "StartGame"}));
    // In push order: the two VarBoolean values, no data, the int 1, a plain bool and a pointer to
    // a VarBoolean. The int 1 does not count as true, while the plain bool and the pointer are
    // both read.
    EXPECT_EQ(loading.logins, (std::vector<bool>{true, false, false, false, true, true}));
}

TEST_F(NotificationTest, EventArgsKeepTheirFieldsThroughClear) {
    GMEventArgs args(Notification::EventId_Loading, Notification::CLOSEVIEW, framework::VarInt32(2));
    // Clear must not reset the id, the key or the user data, so all three are read back after it.
    args.Clear();
    EXPECT_EQ(args.Id(), 1001);
    EXPECT_EQ(args.EventType, "CloseView");
    EXPECT_EQ(framework::ReadInt32(args.UserData), 2);
    const GMEventArgs keyOnly("StartGame");
    // Built from a key alone, the arguments have id 0 and no user data.
    EXPECT_EQ(keyOnly.Id(), 0);
    EXPECT_FALSE(keyOnly.UserData.has_value());
}

// Uses TEST and not TEST_F so that no bus is set. Each call logs one error under its own name and
// returns without throwing.
TEST(NotificationWithoutBusTest, EveryCallLogsAnErrorAndDoesNothing) {
    LogCapture log;
    MoneyListener battle;
    GMNotification::AddNotification(Notification::EventId_RefreshMoney,
                                    {&battle, &MoneyListener::RefreshMoney});
    GMNotification::Push(nullptr, Notification::EventId_RefreshMoney, "");
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "error:GMNotification.AddNotification has no event component to work on.",
                             "error:GMNotification.Push has no event component to work on."}));
}

}  // namespace
