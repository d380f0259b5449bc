/*
 * Drives the command service from sending to handler call, with a recording transport, a
 * substitute decoder and a manual clock instead of a network and real time. Adding a NetData
 * normally sends it and leaves it pending under its key, while adding a text queues a reply. The
 * next ExecuteCommand pairs queued replies with pending commands, decodes them, runs the handlers
 * and fails commands that have waited too long. Keys depend on a static serial counter, which the
 * fixture sets to 1 so that replies can name their serials literally.
 */
#include "server/command_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "net_test_support.h"
#include "server/command_delegate.h"
#include "server/net_bonus_value.h"
#include "support/log_capture.h"

namespace zorvek {
namespace {

// Decodes every reply as a bonus value; a command named "boom" makes it throw.
class BonusDecoder : public CommandDelegate {
  public:
    bool ExecuteCommand(NetData& nd, std::string_view data) override {
        if (nd.Command == "boom") {
            throw std::runtime_error("decoder exploded");
        }
        return nd.DeSerialize<NetBonusValue>(data);
    }
};

// One handler call as recorded by the fixture. error and money are -1 when the handler got no
// bonus record, which sets a missing record apart from one holding zeros.
struct Call {
    std::string command;
    CallBackStatus status;
    bool hasData;
    int error;
    int money;
};

class CommandServiceTest : public ::testing::Test {
  protected:
    // Sent stands in for the transport, so nothing leaves the process. The lambda only stores the
    // pointer here and touches mSent when a command is sent, so it does not matter that mSent is
    // built after mService.
    CommandServiceTest() : mService([this](NetData& nd) { Sent(nd); }) {
        // The decoder is a process-wide pointer. The old one is kept and put back in the
        // destructor, since otherwise the pointer would outlive mDecoder.
        mPreviousDecoder = CommandDelegate::Delegate();
        CommandDelegate::SetDelegate(&mDecoder);
        NetData::m_currentIndex = 1;
    }
    ~CommandServiceTest() override { CommandDelegate::SetDelegate(mPreviousDecoder); }

    // Registers and sends a command whose handler records its calls.
    std::shared_ptr<NetData> Send(const std::string& command) {
        auto nd = Make(command);
        mService.AddExecuteCommand(nd);
        return nd;
    }
    // The serial and the creation time are fixed here, not when the command is added, so tests can
    // make a command early and add it later. The name is captured by value because the handler
    // runs after this function has returned.
    std::shared_ptr<NetData> Make(const std::string& command) {
        return std::make_shared<NetData>(
            command, NetObject{},
            [this, command](CallBackStatus status, const NetObject& data) {
                const auto* bonus = data.Get<NetBonusValue>();
                mCalls.push_back({command, status, data.HasValue(), bonus ? bonus->Error() : -1,
                                  bonus ? bonus->mMoney : -1});
            },
            false, true);
    }
    // The transport stamps the sending time, as the HTTP one does.
    void Sent(NetData& nd) {
        nd.Serialize();
        mSent.push_back(CommandService::GetKey(nd));
    }
    // The overload taking text is for incoming replies; the one taking a NetData pointer is for
    // outgoing commands.
    void Reply(const std::string& text) { mService.AddExecuteCommand(text); }
    void Tick() { mService.ExecuteCommand(); }

    // The data folder and the clock are declared before mService, so they exist when it is built
    // and are destroyed after it.
    test::TempDataDir mDataDir;
    test::ManualMillis mClock;
    BonusDecoder mDecoder;
    CommandDelegate* mPreviousDecoder = nullptr;
    CommandService mService;
    std::vector<std::string> mSent;
    std::vector<Call> mCalls;
};

TEST_F(CommandServiceTest, ReplyIsHandledOnTheNextTickAndOnlyOnce) {
    Send("addCash");
    EXPECT_EQ(mSent, std::vector<std::string>{"addCash_1"});
    const std::string reply = R"({"responseMsg":{"command":"addCash","timestamp":1,"data":{"mMoney":25}}})";
    Reply(reply);
    // Adding a reply only queues it; the handler must not run before the next tick.
    EXPECT_TRUE(mCalls.empty());

    Tick();
    ASSERT_EQ(mCalls.size(), 1u);
    EXPECT_EQ(mCalls[0].status, CallBackStatus::CALL_SUCCESS);
    EXPECT_EQ(mCalls[0].money, 25);

    // The same reply again finds no pending command. Moving the clock on then checks that the
    // answered command does not also get a late failure call.
    Reply(reply);
    Tick();
    mClock.Advance(10'000);
    Tick();
    EXPECT_EQ(mCalls.size(), 1u);
}

TEST_F(CommandServiceTest, SameNamedCommandsMatchTheirOwnSerial) {
    Send("addCash");
    Send("addCash");
    EXPECT_EQ(mSent, (std::vector<std::string>{"addCash_1", "addCash_2"}));
    // Replies are handled in the order they arrive, not the order of sending, so serial 2 comes
    // first in mCalls. The serial may be a string or a number, and the name may stand under
    // "command" or "cmd".
    Reply(R"({"responseMsg":{"command":"addCash","timestamp":"2","data":{"mMoney":2}}})");
    Reply(R"({"responseMsg":{"cmd":"addCash","timestamp":1,"data":{"mMoney":1}}})");
    Tick();
    ASSERT_EQ(mCalls.size(), 2u);
    EXPECT_EQ(mCalls[0].money, 2);
    EXPECT_EQ(mCalls[1].money, 1);
}

TEST_F(CommandServiceTest, UnansweredCommandFailsAfterTheTimeOut) {
    Send("addCash");
    // The limit itself still counts as in time: at exactly TIMEOUT the command stays pending, and
    // one millisecond later it fails without data.
    mClock.Advance(CommandService::TIMEOUT);
    Tick();
    EXPECT_TRUE(mCalls.empty());

    mClock.Advance(1);
    Tick();
    ASSERT_EQ(mCalls.size(), 1u);
    EXPECT_EQ(mCalls[0].status, CallBackStatus::CALL_FALIED);
    EXPECT_FALSE(mCalls[0].hasData);

    // The failed command is no longer pending, so a good reply that comes too late changes
    // nothing.
    Reply(R"({"responseMsg":{"command":"addCash","timestamp":1,"data":{"mMoney":25}}})");
    Tick();
    EXPECT_EQ(mCalls.size(), 1u);
}

// Replies that match nothing are dropped; their commands end by the time-out.
TEST_F(CommandServiceTest, UnmatchedRepliesAreDropped) {
    const std::vector<std::string> replies = {
        R"({"responseMsg":{"command":"addCash","data":{"mMoney":1}}})",                // wrapped: no serial
        R"({"responseMsg":{"command":"addCash","timestamp":9,"data":{"mMoney":1}}})",  // wrong serial
        R"({"responseMsg":{"command":"","timestamp":1,"data":{"mMoney":1}}})",         // no name
        R"({"responseMsg":[{"command":"addCash","timestamp":1}]})",                    // array
        R"({"responseMsg":{"command":"addCash","timestamp":1,"data":{"mMoney":1}})",   // cut short
        R"(<html>busy</html>)",
    };
    for (const std::string& reply : replies) {
        SCOPED_TRACE(reply);
        mCalls.clear();
        // Each round ends with its command failed and removed, so serial 1 is free again and the
        // replies can all be written against addCash_1.
        NetData::m_currentIndex = 1;
        Send("addCash");
        Reply(reply);
        Tick();
        // First no call at all, then a failure after the time-out: the bad reply neither completes
        // its command nor removes it early.
        EXPECT_TRUE(mCalls.empty());
        mClock.Advance(CommandService::TIMEOUT + 1);
        Tick();
        ASSERT_EQ(mCalls.size(), 1u);
        EXPECT_EQ(mCalls[0].status, CallBackStatus::CALL_FALIED);
        EXPECT_FALSE(mCalls[0].hasData);
    }
}

TEST_F(CommandServiceTest, TimeIsMatchedByNameWithOrWithoutSerial) {
    // In the second round the command has serial 2 while the reply says "1". It still matches,
    // because the key for time is the bare name.
    for (const char* reply : {R"({"responseMsg":{"command":"time","data":{"value":"1700000000"}}})",
                              R"({"responseMsg":{"command":"time","timestamp":"1","data":{"value":"1"}}})"}) {
        SCOPED_TRACE(reply);
        mCalls.clear();
        Send("time");
        Reply(reply);
        Tick();
        ASSERT_EQ(mCalls.size(), 1u);
        EXPECT_EQ(mCalls[0].status, CallBackStatus::CALL_SUCCESS);
    }
}

TEST_F(CommandServiceTest, FailureMarkerIsExactText) {
    Send("outCash");
    Send("outCash");
    // Both replies carry an error, but only the first has the marker in the exact spacing looked
    // for. The second, with spaces after the colons, counts as a success, and its handler can see
    // the error only in the record.
    Reply(R"({"responseMsg":{"command":"outCash","timestamp":1,"data":{"error":1}}})");
    Reply(R"({"responseMsg":{"command":"outCash","timestamp":2,"data": {"error": 3}}})");
    Tick();
    ASSERT_EQ(mCalls.size(), 2u);
    EXPECT_EQ(mCalls[0].status, CallBackStatus::CALL_FALIED);
    EXPECT_EQ(mCalls[0].error, 1);
    EXPECT_EQ(mCalls[1].status, CallBackStatus::CALL_SUCCESS);
    EXPECT_EQ(mCalls[1].error, 3);
}

TEST_F(CommandServiceTest, RepeatedTimeWithinTheTimeOutIsDropped) {
    Send("time");
    // Both commands share the key "time", so the second finds the first still pending and is
    // dropped, even with Asyn switched off.
    auto again = Make("time");
    again->Asyn = false;
    mService.AddExecuteCommand(again);
    EXPECT_EQ(mSent.size(), 1u);

    // One made long before it is added replaces the pending one and is sent.
    auto old = Make("time");
    mClock.Advance(CommandService::TIMEOUT + 1);
    mService.AddExecuteCommand(old);
    EXPECT_EQ(mSent.size(), 2u);
    Reply(R"({"responseMsg":{"command":"time","data":{"value":"5"}}})");
    Tick();
    EXPECT_EQ(mCalls.size(), 1u);
    // Three time commands were made, yet there is one call in total: the dropped and the replaced
    // one get neither the reply nor a time-out failure.
    mClock.Advance(CommandService::TIMEOUT + 1);
    Tick();
    EXPECT_EQ(mCalls.size(), 1u);
}

TEST_F(CommandServiceTest, CommandsThatAreNotSent) {
    auto queued = Make("addCash");
    queued->Queue = true;
    mService.AddExecuteCommand(queued);
    auto socket = Make("addCash");
    socket->RequestConnectType = ERequestConnectType::RCT_Socket;
    mService.AddExecuteCommand(socket);
    EXPECT_TRUE(mSent.empty());

    // The unsent socket command is pending: it fails by time-out, the queued one never runs.
    mClock.Advance(CommandService::TIMEOUT + 1);
    Tick();
    ASSERT_EQ(mCalls.size(), 1u);
    EXPECT_EQ(mCalls[0].status, CallBackStatus::CALL_FALIED);
}

// For a socket command the handler is given the shared NetData pointer instead of the decoded
// record, which it has to fetch from ResponseData.
TEST_F(CommandServiceTest, SocketCommandHandlerGetsTheCommandItself) {
    const NetObject* received = nullptr;
    std::shared_ptr<NetData> seen;
    auto nd = std::make_shared<NetData>(
        "addCash", NetObject{},
        [&](CallBackStatus, const NetObject& data) {
            const auto* command = data.Get<std::shared_ptr<NetData>>();
            // The shared pointer is copied so that it can be compared after the tick. The address
            // in received only shows that the handler ran and is not followed later.
            seen = command ? *command : nullptr;
            received = &data;
        },
        false, true);
    nd->RequestConnectType = ERequestConnectType::RCT_Socket;
    mService.AddExecuteCommand(nd);
    Reply(R"({"responseMsg":{"command":"addCash","timestamp":1,"data":{"mMoney":7}}})");
    Tick();
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(seen, nd);
    EXPECT_EQ(nd->ResponseData.Get<NetBonusValue>()->mMoney, 7);
}

// A reply that cannot be decoded, or whose handler throws, fails its command once and is gone.
TEST_F(CommandServiceTest, BrokenReplyFailsItsCommandOnce) {
    test::LogCapture log;
    Send("addCash");
    Send("boom");
    // Two ways to fail: "many" is not a number, so the decoder returns false, while "boom" makes
    // it throw. Both must end in the same failure call without data, and neither may stop the tick
    // from handling the other.
    Reply(R"({"responseMsg":{"command":"addCash","timestamp":1,"data":{"mMoney":"many"}}})");
    Reply(R"({"responseMsg":{"command":"boom","timestamp":2,"data":{"mMoney":1}}})");
    Tick();
    ASSERT_EQ(mCalls.size(), 2u);
    for (const Call& call : mCalls) {
        EXPECT_EQ(call.status, CallBackStatus::CALL_FALIED);
        EXPECT_FALSE(call.hasData);
    }
    EXPECT_TRUE(log.Contains("error:Reply to 'addCash_1' dropped"));
    EXPECT_TRUE(log.Contains("decoder exploded"));
    mClock.Advance(CommandService::TIMEOUT + 1);
    Tick();
    EXPECT_EQ(mCalls.size(), 2u);
}

TEST_F(CommandServiceTest, ThrowingHandlerIsFailedOnceAndTheQueueGoesOn) {
    test::LogCapture log;
    std::vector<CallBackStatus> statuses;
    auto nd = std::make_shared<NetData>(
        "addCash", NetObject{},
        [&](CallBackStatus status, const NetObject&) {
            statuses.push_back(status);
            throw std::runtime_error("handler exploded");
        },
        false, true);
    mService.AddExecuteCommand(nd);
    Send("addCash");
    Reply(R"({"responseMsg":{"command":"addCash","timestamp":1,"data":{"mMoney":1}}})");
    Reply(R"({"responseMsg":{"command":"addCash","timestamp":2,"data":{"mMoney":2}}})");
    Tick();
    // The first call reports success and throws, so the handler is called once more with a
    // failure. That call throws too and must be absorbed, with no third call, and the next reply
    // in the same tick still gets through.
    EXPECT_EQ(statuses,
              (std::vector<CallBackStatus>{CallBackStatus::CALL_SUCCESS, CallBackStatus::CALL_FALIED}));
    ASSERT_EQ(mCalls.size(), 1u);
    EXPECT_EQ(mCalls[0].money, 2);
    EXPECT_TRUE(log.Contains("handler exploded"));
    mClock.Advance(CommandService::TIMEOUT + 1);
    Tick();
    EXPECT_EQ(statuses.size(), 2u);
}

TEST_F(CommandServiceTest, WithoutDecoderTheHandlerStillRuns) {
    test::LogCapture log;
    // Without a decoder the matched reply still counts as a success, but the handler gets no data
    // and an error is logged. The fixture's destructor puts the earlier decoder back.
    CommandDelegate::SetDelegate(nullptr);
    Send("addCash");
    Reply(R"({"responseMsg":{"command":"addCash","timestamp":1,"data":{"mMoney":1}}})");
    Tick();
    ASSERT_EQ(mCalls.size(), 1u);
    EXPECT_EQ(mCalls[0].status, CallBackStatus::CALL_SUCCESS);
    EXPECT_FALSE(mCalls[0].hasData);
    EXPECT_TRUE(log.Contains("error:CommandDelegate.Delegate is null"));
}

// A key is the name, an underscore and the serial, so the first command made at 12 gives
// addCash_12. The time command takes a serial as well but leaves it out of its key, and an Index
// of 0 also gives the bare name.
TEST(CommandServiceKeyTest, KeysCarryTheSerialExceptForTime) {
    NetData::m_currentIndex = 12;
    const NetData bonus("addCash", {}, nullptr, false, true);
    const NetData time("time", {}, nullptr, false, true);
    NetData unnumbered("getCash", {}, nullptr, false, true);
    unnumbered.Index = 0;
    EXPECT_EQ(CommandService::GetKey(bonus), "addCash_12");
    EXPECT_EQ(CommandService::GetKey(time), "time");
    EXPECT_EQ(CommandService::GetKey(unnumbered), "getCash");
}

}  // namespace
}  // namespace zorvek
