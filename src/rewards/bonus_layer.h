// The red-packet pop-up: claims a cash bonus from the server, offers to double it through a video.
#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <string>

#include "engine/components/button.h"
#include "engine/components/text.h"
#include "engine/node.h"
#include "engine/sequence.h"
#include "platform/call_back_status.h"
#include "server/net_object.h"
#include "ui/u_gui_form.h"

namespace zorvek {

// Form 102. Fields bound from the template by name: "BonusText", "MoneyText", "CountDownText",
// "CloseButton", "GetButton" (three buttons, one shown at a time) and "AdPosMark". The buttons
// call the actions OnGetButton, OnDoubleButton, OnRetryButton, OnCloseButton and
// OnDownloadButton through their FormAction.
class BonusLayer : public UGuiForm {
  public:
    // What the pop-up is opened for (its integer user data), and the doubling.
    static constexpr int kPassLevel = 1;
    static constexpr int kWaitingPassLevel = 2;
    static constexpr int kOnBoard = 3;
    static constexpr int kDouble = 4;
    // GetButton entries.
    static constexpr int kGoToWithdrawal = 0;
    static constexpr int kDoubleButton = 1;
    static constexpr int kRetryButton = 2;
    static constexpr float kCountDownSeconds = 5.0f;
    static constexpr int kSoundClaim = 2;
    static constexpr int kSoundButton = 3;

    engine::Text* BonusText = nullptr;
    engine::Text* MoneyText = nullptr;
    engine::Text* CountDownText = nullptr;
    engine::Button* CloseButton = nullptr;
    std::array<engine::Button*, 3> GetButton{};
    // Cents granted by the last successful claim.
    std::int32_t BonusCent = 0;
    int OpenType = kOnBoard;
    bool NextLevel = false;
    // True while a claim is with the server; the buttons do nothing meanwhile.
    bool Waiting = false;
    // Wallet id of the last granted bonus, which doubling it needs.
    std::string BonusId;
    engine::Node* AdPosMark = nullptr;

    // Claims a bonus of the kind ("addCash"), or doubles the last one ("doubleCash") for kDouble.
    void TryGetMoney(int typeId);
    void GetMoney(bool isDouble);
    void RefreshMoney(bool isDouble);
    void ShowGetButton(int buttonId);
    // The native ad "4001" at AdPosMark, measured from the screen's top-left corner; or closed.
    void SetNativeAd(bool show);

    void OnDoubleButton();
    void OnGetButton();
    void OnRetryButton();
    void OnCloseButton();
    void OnDownloadButton();

  protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

  private:
    // Hides the close button for the first seconds.
    engine::Sequence CountDown();
    void OnClaimed(int typeId, CallBackStatus status, const NetObject& data);
};

}  // namespace zorvek
