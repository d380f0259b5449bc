/*
 * Tests an event bus that queues records and delivers them on Update. Listeners, free functions
 * and a handler that changes the bus while it runs all write to one shared call list, and the
 * tests compare that list with the expected order. Subscriptions are found again by comparing
 * handlers, so equality between EventHandler values decides what Check and Unsubscribe match.
 * FireNow skips the queue and delivers inside the call.
 */
#include "framework/event/event_component.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using framework::EventComponent;
using framework::EventHandler;
using framework::GameEventArgs;

// Global because the free functions have no object to write to. The fixture empties it before each
// test.
std::vector<std::string> g_Calls;

// A record with a free choice of id and a readable label. It can report its own destruction
// through a flag, which must outlive it.
class LabelArgs : public GameEventArgs {
  public:
    LabelArgs(int id, std::string label, bool* destroyed = nullptr)
        : m_Id(id), m_Label(std::move(label)), m_Destroyed(destroyed) {}
    ~LabelArgs() override {
        if (m_Destroyed != nullptr) *m_Destroyed = true;
    }
    int Id() const override { return m_Id; }
    // A record cleared before its delivery would show up in the call list under this text.
    void Clear() override { m_Label = "<cleared>"; }
    const std::string& Label() const { return m_Label; }

  private:
    int m_Id = 0;
    std::string m_Label;
    bool* m_Destroyed = nullptr;
};

std::unique_ptr<GameEventArgs> Args(int id, std::string label, bool* destroyed = nullptr) {
    return std::make_unique<LabelArgs>(id, std::move(label), destroyed);
}

struct Listener {
    explicit Listener(std::string name) : name(std::move(name)) {}
    virtual ~Listener() = default;
    void OnEvent(const void*, const GameEventArgs& e) {
        // The cast is unchecked, so this handler may only be subscribed to ids fired with
        // LabelArgs.
        g_Calls.push_back(name + ":" + static_cast<const LabelArgs&>(e).Label());
    }
    void OnOther(const void*, const GameEventArgs&) { g_Calls.push_back(name + ":other"); }
    std::string name;
};

// Adds nothing to its base; it exists to make handlers from a derived pointer.
struct DerivedListener : Listener {
    using Listener::Listener;
};

void FreeHandler(const void*, const GameEventArgs&) {
    g_Calls.push_back("free");
}
void OtherFreeHandler(const void*, const GameEventArgs&) {
    g_Calls.push_back("other free");
}

class EventBusTest : public ::testing::Test {
  protected:
    void SetUp() override { g_Calls.clear(); }
    EventComponent bus;
    Listener first{"first"};
    Listener second{"second"};
};

TEST_F(EventBusTest, FiredRecordsWaitForUpdateAndArriveOnceInOrder) {
    bus.Subscribe(1, EventHandler(&first, &Listener::OnEvent));
    bus.Subscribe(1, EventHandler(&second, &Listener::OnEvent));
    bus.Subscribe(2, EventHandler(&second, &Listener::OnEvent));
    bool destroyed = false;
    // Only its address is used, as the sender.
    const int sender = 0;
    bus.Fire(&sender, Args(1, "a", &destroyed));
    bus.Fire(&sender, Args(2, "b"));
    bus.Fire(&sender, Args(1, "c"));
    bus.Fire(&sender, Args(42, "nobody listens"));
    EXPECT_TRUE(g_Calls.empty());
    EXPECT_EQ(bus.QueuedCount(), 4u);

    bus.Update();
    // Records go out in firing order, each to its listeners in the order they subscribed. "a" and
    // "c" have two listeners, "b" has one and id 42 has none, which makes 2 + 1 + 2 = 5 calls.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"first:a", "second:a", "second:b", "first:c", "second:c"}));
    // The bus owns the record and has destroyed it by the end of the Update.
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(bus.QueuedCount(), 0u);

    bus.Update();
    // Still 5 calls: delivered records are not sent again.
    EXPECT_EQ(g_Calls.size(), 5u);
}

TEST_F(EventBusTest, HandlersAreIdentifiedByObjectAndMethod) {
    DerivedListener derived{"derived"};
    struct Case {
        const char* what;
        EventHandler a;
        EventHandler b;
        bool equal;
    };
    // Equality rests on the target object and the method, not on the handler value itself or on
    // the pointer type it was made from.
    const Case cases[] = {
        {"same object and method, made anew",
         {&first, &Listener::OnEvent},
         {&first, &Listener::OnEvent},
         true},
        {"two objects of one class", {&first, &Listener::OnEvent}, {&second, &Listener::OnEvent}, false},
        {"one object, two methods", {&first, &Listener::OnEvent}, {&first, &Listener::OnOther}, false},
        {"derived and base pointer to one object",
         {&derived, &Listener::OnEvent},
         {static_cast<Listener*>(&derived), &Listener::OnEvent},
         true},
        {"same free function", EventHandler(&FreeHandler), EventHandler(&FreeHandler), true},
        {"two free functions", EventHandler(&FreeHandler), EventHandler(&OtherFreeHandler), false},
        {"free function and method", EventHandler(&FreeHandler), {&first, &Listener::OnEvent}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.a == c.b, c.equal);
        // A new bus for each case. Handler a is subscribed and b is looked up, so b can be found
        // and removed only if the two compare equal; otherwise the count stays at 1.
        EventComponent local;
        ASSERT_TRUE(local.Subscribe(7, c.a));
        EXPECT_EQ(local.Check(7, c.b), c.equal);
        EXPECT_EQ(local.Unsubscribe(7, c.b), c.equal);
        EXPECT_EQ(local.Count(7), c.equal ? 0u : 1u);
    }
}

TEST_F(EventBusTest, SubscribeAndUnsubscribeRefuseWhatDoesNotApply) {
    EXPECT_TRUE(bus.Subscribe(1, EventHandler(&first, &Listener::OnEvent)));
    // An equal handler is refused for the same id, and so is an empty one, so the count stays at
    // 1.
    EXPECT_FALSE(bus.Subscribe(1, EventHandler(&first, &Listener::OnEvent)));
    EXPECT_FALSE(bus.Subscribe(1, EventHandler()));
    EXPECT_EQ(bus.Count(1), 1u);
    // Both the id and the handler must match for a removal.
    EXPECT_FALSE(bus.Unsubscribe(2, EventHandler(&first, &Listener::OnEvent)));
    EXPECT_FALSE(bus.Unsubscribe(1, EventHandler(&second, &Listener::OnEvent)));
    EXPECT_TRUE(bus.Unsubscribe(1, EventHandler(&first, &Listener::OnEvent)));
    EXPECT_FALSE(bus.Unsubscribe(1, EventHandler(&first, &Listener::OnEvent)));
    EXPECT_EQ(bus.Count(1), 0u);
}

// Changes the bus from inside a delivery.
struct Meddler {
    EventComponent* bus = nullptr;
    Listener* victim = nullptr;
    Listener* newcomer = nullptr;
    void OnEvent(const void* sender, const GameEventArgs& e) {
        const auto& label = static_cast<const LabelArgs&>(e).Label();
        g_Calls.push_back("meddler:" + label);
        // Only the record labelled "first" triggers the changes; others are just written down.
        if (label != "first") return;
        // The victim subscribed after this handler, so it is still waiting for the current record
        // when it is removed.
        bus->Unsubscribe(1, EventHandler(victim, &Listener::OnEvent));
        bus->Subscribe(1, EventHandler(newcomer, &Listener::OnEvent));
        bus->Unsubscribe(1, EventHandler(this, &Meddler::OnEvent));
        bus->Fire(sender, Args(1, "fired during delivery"));
        // Runs to its end before this handler returns, with the subscriptions as they stand after
        // the three changes above.
        bus->FireNow(sender, LabelArgs(1, "now"));
    }
};

TEST_F(EventBusTest, ChangesDuringDeliveryApplyFromTheNextCallOn) {
    Listener newcomer{"newcomer"};
    Meddler meddler{&bus, &second, &newcomer};
    bus.Subscribe(1, EventHandler(&first, &Listener::OnEvent));
    bus.Subscribe(1, EventHandler(&meddler, &Meddler::OnEvent));
    // The order of these subscriptions matters: the meddler must run before its victim.
    bus.Subscribe(1, EventHandler(&second, &Listener::OnEvent));
    bus.Fire(nullptr, Args(1, "first"));
    bus.Fire(nullptr, Args(1, "second"));

    bus.Update();
    // The nested FireNow runs at once, without the removed handlers and with the new one; the
    // outer delivery skips the removed victim and leaves the newcomer for the next record.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"first:first", "meddler:first", "first:now", "newcomer:now",
                                                 "first:second", "newcomer:second"}));
    // Three handlers, less the victim and the meddler, plus the newcomer, leave 2.
    EXPECT_EQ(bus.Count(1), 2u);
    // The record fired during delivery is not handled by the running Update but waits for the next
    // one.
    EXPECT_EQ(bus.QueuedCount(), 1u);

    g_Calls.clear();
    bus.Update();
    EXPECT_EQ(g_Calls,
              (std::vector<std::string>{"first:fired during delivery", "newcomer:fired during delivery"}));
}

TEST_F(EventBusTest, ShutdownDropsQueueAndSubscriptions) {
    bus.Subscribe(1, EventHandler(&first, &Listener::OnEvent));
    bus.Fire(nullptr, Args(1, "dropped"));
    bus.Fire(nullptr, nullptr);
    bus.Shutdown();
    // With the queue and the subscriptions gone, a later Update delivers nothing.
    bus.Update();
    EXPECT_TRUE(g_Calls.empty());
    EXPECT_EQ(bus.Count(1), 0u);
}

}  // namespace
