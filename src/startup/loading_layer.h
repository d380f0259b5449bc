// The loading screen of the start scene: a one-percent-per-frame bar that drives login and opens the battle
// screen.
#pragma once

#include <any>
#include <string_view>

#include "engine/components/component.h"
#include "framework/event/game_event_args.h"

namespace engine {
class Image;
class Node;
class Slider;
class Text;
}  // namespace engine

namespace zorvek {

// Fixed percentages are the steps of the start-up: 6 the data-version reset, 7 the launch logo
// and the command handler, 8 the login, 50 and 60 the waits for preloading and for the login
// reply, 70 the starting values after a reset, 80 the battle screen, 100 the start of the game.
// Each step runs on the frame that reaches its value, so once per run. Its events arrive on id
// 1001 ("ContinueLoading", "LoginFinish", "StartGame", "CloseView").
class LoadingLayer final : public engine::Component {
  public:
    // The screen's object in the start scene, and the names of the elements bound below it.
    static constexpr std::string_view kScreenPath = "StartScreen";
    static constexpr std::string_view kSliderName = "LoadingSlider";
    static constexpr std::string_view kBallName = "ballImg";
    static constexpr std::string_view kProgressName = "ProgressTxt";
    // Drawn above every UI form.
    static constexpr int kSortingOrder = 31000;
    static constexpr std::string_view kLoadingPrefix = "资源加载中...";
    static constexpr std::string_view kLoginPrefix = "登陆中...";
    static constexpr std::string_view kLoginFailedText = "登录失败：网络不佳";

    // mContinueStatus values.
    static constexpr int kRunning = 1;
    static constexpr int kPaused = 2;
    static constexpr int kResumed = 3;

    // Adds the screen to the start scene's screen object and binds the elements found there by
    // name (a missing one stays null); null when the scene has no such object.
    static LoadingLayer* AddTo(engine::Node& startScene);

    ~LoadingLayer() override;

    // The first frame starts the screen (once), then every frame steps it.
    void Update(float dt) override;
    // Unsubscribes and hides the screen's object.
    void Close();
    // The 1001 events.
    void OnLoadingEvent(const void* sender, const framework::GameEventArgs& e);

    // Bound scene elements.
    engine::Slider* LoadingSlider = nullptr;
    // Shown as it stands; the screen does not move it.
    engine::Image* ballImg = nullptr;
    engine::Text* ProgressTxt = nullptr;

    int mloadingPro = 0;
    int mContinueStatus = kRunning;
    // The data-version reset happened in this run.
    bool mIsRetUserData = false;
    bool mLoginFinish = false;
    bool mPreLoadFinish = false;

  private:
    // Progress 0, analytics 400106, the canvas above the forms, the 1001 subscription.
    void Start();
    // The action of the percentage just reached; returns the label prefix.
    std::string_view Step(std::string_view prefix);
    void ResetDataVersion();
    void ResetStartingValues();
    void StartGame();
    void OnLoginFinish(const std::any& userData);

    bool m_Started = false;
    bool m_Subscribed = false;
};

}  // namespace zorvek
