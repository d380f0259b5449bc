// The withdrawal screen: balance, the amounts on offer, the withdrawal, its log and the WeChat binding.
#pragma once

#include <any>
#include <map>
#include <optional>
#include <vector>

#include "engine/components/text.h"
#include "engine/node.h"
#include "platform/call_back_status.h"
#include "server/net_cash_log.h"
#include "server/net_object.h"
#include "ui/u_gui_form.h"

namespace zorvek {

class GMPayNumInfo;
class LogCell;
class PaySelection;

namespace UI {
class ScrollList;
}

// Form 103. Fields bound from the template by name: "Page" (the pages, page 0 the main one),
// "PayNumSelection" (the amount options, each with a PaySelection), "CurrentMoneyText",
// "BindingText" and "ScrollList" (the log's list, whose items carry a LogCell). Buttons call the
// actions ChangePage and SetPayNum (with their integer), OnGetCashButton, WeChatLogin and
// OnCloseButton through their FormAction.
class PauseLayer : public UGuiForm {
  public:
    static constexpr int kSoundButton = 3;
    // Opened with it from a pass-level bonus: closing the screen starts the next level.
    static constexpr int kFromPassLevel = 1;

    std::vector<engine::Node*> Page;
    std::vector<PaySelection*> PayNumSelection;
    // The amount rows offered now; option i shows row i.
    std::vector<const GMPayNumInfo*> PayNumInfo;
    engine::Text* CurrentMoneyText = nullptr;
    engine::Text* BindingText = nullptr;
    int CurrentPage = 0;
    int PayWayId = 0;
    int PayNumId = 0;
    int OpenType = 0;
    UI::ScrollList* mScrollList = nullptr;
    // The log rows, always ending with one empty entry: the row that says there is no more data.
    std::vector<std::optional<NetCashLog>> mLogDataList;
    // True while a withdrawal or a log request is with the server.
    bool Waiting = false;
    bool IsBinding = false;
    // True while a WeChat login is pending.
    bool Logining = false;

    void ChangePage(int pageId) { ChangePage(pageId, false); }
    void ChangePage(int pageId, bool isInit);
    void SetPayNum(int payNumId) { SetPayNum(payNumId, false); }
    void SetPayNum(int payNumId, bool isInit);
    void RefreshMoney();
    void ResetPayNumSelection(bool isNewPlayer);
    void OnGetCashButton();
    // Sends "outCash" for the amount row id.
    void TryGetCash(int typeId);
    // Sends "getCash" and lists its rows.
    void CheckLog();
    // The log list's row renderer.
    void updateCell(int index, engine::Node& child);
    void WeChatLogin();
    void RefreshBindingText();
    void OnCloseButton();

  protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

  private:
    struct CellEntry {
        engine::Node::Ref row;
        LogCell* cell = nullptr;
    };

    // Runs `handler` on this screen if it still exists when an answer arrives.
    template <typename Handler>
    auto WhileAlive(Handler handler);
    void OnCashOut(int typeId, CallBackStatus status, const NetObject& data);
    void OnLog(CallBackStatus status, const NetObject& data);
    void OnLogin(const std::any& data, CallBackStatus status);
    // The message pop-up with a text.
    static void ShowMessage(const std::string& text);
    void ShowLogRows(int count);

    // Log-row components by the row's object.
    std::map<const engine::Node*, CellEntry> CellDict;
};

}  // namespace zorvek
