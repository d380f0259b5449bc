#include "startup/key_navigation.h"

#include <vector>

#include "framework/ui/ui_component.h"
#include "puzzle/battle_layer.h"
#include "startup/game_entry.h"
#include "ui/u_gui_form.h"

namespace zorvek {

namespace {

using engine::NavigationKey;

// A cell step for the arrows; none for the other keys.
engine::Vector2Int StepOf(NavigationKey key) {
    switch (key) {
        case NavigationKey::Up:
            return {0, 1};
        case NavigationKey::Down:
            return {0, -1};
        case NavigationKey::Left:
            return {-1, 0};
        case NavigationKey::Right:
            return {1, 0};
        default:
            return {};
    }
}

// The focus step of a key on a pop-up: back for up, left and Shift+Tab, on for the others that move.
int FocusStepOf(NavigationKey key) {
    switch (key) {
        case NavigationKey::Up:
        case NavigationKey::Left:
        case NavigationKey::Previous:
            return -1;
        case NavigationKey::Down:
        case NavigationKey::Right:
        case NavigationKey::Next:
            return 1;
        default:
            return 0;
    }
}

}  // namespace

KeyNavigation::KeyNavigation(engine::NavigationInput& keys, const engine::InputModule& pointer)
    : m_Keys(keys), m_Pointer(pointer), m_PointerSeen(pointer.GetPointerActivity()) {}

void KeyNavigation::Connect(engine::FrameLoop& loop) {
    m_Update = loop.Register(engine::FramePhase::DispatchInput, [this] { Update(); });
}

void KeyNavigation::Update() {
    if (m_Pointer.GetPointerActivity() != m_PointerSeen) {
        m_PointerSeen = m_Pointer.GetPointerActivity();
        m_Focus.Clear();
        if (BattleLayer::Instance != nullptr) BattleLayer::Instance->HideCursor();
    }
    const std::vector<NavigationKey> pressed = m_Keys.Take();
    if (!m_Covered || !m_Covered()) {
        for (const NavigationKey key : pressed) Handle(key);
    }
    // A pop-up that came up or went takes the focus mark off the form below or gone.
    const framework::UIComponent* ui = GameEntry::UI();
    const UGuiForm* popUp = ui != nullptr ? FormFocus::TopPopUp(*ui) : nullptr;
    m_Focus.Follow(popUp != nullptr ? popUp : BattleLayer::Instance);
}

void KeyNavigation::Handle(NavigationKey key) {
    const framework::UIComponent* ui = GameEntry::UI();
    if (ui == nullptr) return;
    if (const UGuiForm* popUp = FormFocus::TopPopUp(*ui)) {
        m_Focus.Follow(popUp);
        if (key == NavigationKey::Submit) {
            m_Focus.Press();
        } else if (key == NavigationKey::Cancel) {
            FormFocus::PressClose(*popUp);
        } else {
            m_Focus.Step(*popUp, FocusStepOf(key));
        }
        return;
    }
    BattleLayer* battle = BattleLayer::Instance;
    if (battle == nullptr) return;
    m_Focus.Follow(battle);
    switch (key) {
        case NavigationKey::Next:
        case NavigationKey::Previous:
            // Enter then presses the button, so the board's cursor makes way.
            battle->HideCursor();
            m_Focus.Step(*battle, FocusStepOf(key));
            break;
        case NavigationKey::Submit:
            if (!m_Focus.Press()) battle->TapAtCursor();
            break;
        case NavigationKey::Cancel:
            m_Focus.Clear();
            battle->OnOpenPauseLayer();
            break;
        default:
            m_Focus.Clear();
            battle->MoveCursor(StepOf(key));
            break;
    }
}

}  // namespace zorvek
