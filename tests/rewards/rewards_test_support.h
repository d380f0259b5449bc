// Helpers of the reward-form tests: opening a form and waiting for it, the message shown, bus counts.
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <string>
#include <thread>

#include "engine/components/text.h"
#include "framework/event/event_component.h"
#include "puzzle/battle_test_world.h"
#include "server/command_service.h"
#include "server/net_test_support.h"
#include "ui/msg_dialog.h"

namespace zorvek::rewards_test {

inline bool HasForm(framework::UIComponent& ui, UIFormId id) {
    return UIExtension::HasUIForm(ui, id, {});
}

// Runs frames until the condition holds, giving the loopback server time to answer; false after
// a few seconds of waiting. The game works server replies through on a 1/60 s game-time timer
// made once per process; every test world starts its clock at 0 again, so the pump runs that
// step after each frame itself.
template <typename Condition>
bool PumpFrames(battle_test::BattleWorld& world, Condition condition) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        world.Frames(1);
        CommandService::Instance().ExecuteCommand();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// Opens the form by id and returns its logic once it is open.
template <typename Form>
Form& OpenForm(battle_test::BattleWorld& world, UIFormId id, std::any userData = {}) {
    UIExtension::OpenUIForm(world.UI(), id, std::move(userData));
    Form* form = nullptr;
    const bool opened = world.FramesUntil(
        [&] {
            form = dynamic_cast<Form*>(UIExtension::GetUIForm(world.UI(), id, {}));
            return form != nullptr && form->IsAvailable();
        },
        20);
    if (!opened) throw std::runtime_error("the form " + UIFormIdName(id) + " did not open");
    return *form;
}

// The text of the open message pop-up; empty when none is open.
inline std::string MessageShown(battle_test::BattleWorld& world) {
    const auto* message = dynamic_cast<const MsgDialog*>(UIExtension::GetUIForm(world.UI(), UIFormId::MsgDialog, {}));
    return message != nullptr && message->messageText != nullptr ? message->messageText->GetText() : std::string();
}

// Counts deliveries of one bus event while it lives.
class EventCounter {
  public:
    EventCounter(framework::EventComponent& bus, int eventId) : m_Bus(bus), m_EventId(eventId) {
        m_Bus.Subscribe(m_EventId, framework::EventHandler(this, &EventCounter::OnEvent));
    }
    ~EventCounter() { m_Bus.Unsubscribe(m_EventId, framework::EventHandler(this, &EventCounter::OnEvent)); }
    EventCounter(const EventCounter&) = delete;
    EventCounter& operator=(const EventCounter&) = delete;

    int Count() const { return m_Count; }

  private:
    void OnEvent(const void*, const framework::GameEventArgs&) { ++m_Count; }

    framework::EventComponent& m_Bus;
    int m_EventId = 0;
    int m_Count = 0;
};

}  // namespace zorvek::rewards_test
