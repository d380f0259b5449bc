// The settings panel: the sound, music, vibration and reduced-motion switches of the dictionary data,
// shown and toggled.
#pragma once

#include <any>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/components/button.h"
#include "ui/u_gui_form.h"

namespace framework {
class UIComponent;
}

namespace zorvek {

// The switches are integers in the dictionary data, 1 on and 0 off, on by default except reduced
// motion; the sound extension, the platform bridge and the reduced-motion reader read them there.
// Each switch button shows its state by activating its child "On" or "Off". The battle screen's
// gear button opens the panel (Open).
class SettingDialog : public UGuiForm {
  public:
    // The buttons of the template's "SwitchButton" references; index = switch id.
    std::vector<engine::Button*> SwitchButton;

    // "SoundSwitch", "MusicSwitch", "VibrateSwitch", "ReducedMotionSwitch" for 0 to 3; empty for any
    // other id.
    static std::string_view IdToKey(int id);
    // Shows the stored state of the switch, or with IsSet stores TargetState first.
    void UpdateSwitch(int id, bool TargetState, bool IsSet);
    // Flips the switch. Music switched off stops the music; switched on plays music 1 again.
    void TurnSwitch(int id);
    void OnCloseEvent();

    // Opens the panel in the UI group "Second", unless it is open or loading already; the serial
    // id of the form, or none.
    static std::optional<int> Open(framework::UIComponent& uiComponent);

    // Sound id of the music the music switch brings back.
    static constexpr int MusicId = 1;

  protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;

  private:
    static bool ReadSwitch(int id);
};

}  // namespace zorvek
