// The framework base: development resource mode, game speed and pause, frame rate and multi-touch.
#pragma once

#include "framework/framework_component.h"
#include "framework/localization/language.h"

namespace engine {
class FrameLoop;
}

namespace framework {

// Game speed is the engine's time scale; pausing uses the engine's pause, so the speed set
// before a pause comes back with ResumeGame.
class BaseComponent final : public FrameworkComponent {
  public:
    static constexpr int kDefaultFrameRate = 60;

    // `frameLoop` (optional, must outlive this module) receives the frame rate setting.
    explicit BaseComponent(engine::FrameLoop* frameLoop = nullptr);

    // Development resource mode: assets straight from the working tree, no resource set-up.
    bool EditorResourceMode() const { return m_EditorResourceMode; }
    void SetEditorResourceMode(bool enabled) { m_EditorResourceMode = enabled; }
    // The language used in development resource mode; Unspecified when it names none.
    Language EditorLanguage() const { return m_EditorLanguage; }
    void SetEditorLanguage(Language language) { m_EditorLanguage = language; }

    float GameSpeed() const;
    // Negative speeds count as 0.
    void SetGameSpeed(float speed);
    bool IsGamePaused() const;
    bool IsNormalGameSpeed() const;
    void PauseGame();
    void ResumeGame();
    // Speed 1 and not paused.
    void ResetNormalGameSpeed();

    int FrameRate() const { return m_FrameRate; }
    // Values below 1 count as 1.
    void SetFrameRate(int framesPerSecond);

    // Read by the input backend: whether more than one pointer is tracked at a time.
    bool MultiTouchEnabled() const { return m_MultiTouchEnabled; }
    void SetMultiTouchEnabled(bool enabled) { m_MultiTouchEnabled = enabled; }

  private:
    engine::FrameLoop* m_FrameLoop = nullptr;
    bool m_EditorResourceMode = false;
    Language m_EditorLanguage = Language::Unspecified;
    int m_FrameRate = kDefaultFrameRate;
    bool m_MultiTouchEnabled = true;
};

}  // namespace framework
