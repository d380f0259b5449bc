/*
 * Runs a cash withdrawal form: it shows the balance and the amounts, sends withdrawal, log and
 * login requests, and applies their answers. OnInit binds template nodes and button actions;
 * OnOpen resets the state and requests the log. A press goes through OnGetCashButton to
 * TryGetCash, and the answer comes back to OnCashOut, which updates the money and reloads the log.
 * Withdrawal and log requests share the flag Waiting, so one has to be answered before the other
 * can start. Answers pass through WhileAlive, since they can arrive after the form is gone.
 */
#include "rewards/pause_layer.h"

#include <memory>
#include <string>
#include <utility>

#include "data/tables/gm_pay_num_info.h"
#include "engine/components/named_references.h"
#include "engine/log.h"
#include "events/constant_notification.h"
#include "events/gm_notification.h"
#include "framework/data_table/data_table_component.h"
#include "platform/platform_component.h"
#include "platform/statistics_manager.h"
#include "puzzle/battle_layer.h"
#include "puzzle/math_utils.h"
#include "rewards/log_cell.h"
#include "rewards/pay_selection.h"
#include "server/command_handler.h"
#include "server/constant_net_key.h"
#include "server/net_array.h"
#include "server/net_int_value.h"
#include "server/net_login_data.h"
#include "server/player_service.h"
#include "ui/scroll_list.h"
#include "ui/sound_extension.h"
#include "ui/ui_extension.h"
#include "util/gm_time_utils.h"

namespace zorvek {
namespace {

// The server's refusals of a withdrawal, by code.
std::string RefusalText(int error) {
    switch (error) {
        case 1:
            return "一天只可提现一次，请明天再来";
        case 2:
            return "禁止多次提现新手专属档位";
        case 3:
            return "金钱不足";
        case 4:
            return "绑定失败，请重新绑定";
        default:
            return "错误代码:" + std::to_string(error);
    }
}

void SetLabel(engine::Node* node, const std::string& text) {
    if (auto* label = node != nullptr ? node->GetComponent<engine::Text>() : nullptr) label->SetText(text);
}

void PlayButtonSound() {
    SoundExtension::PlayUISound(*GameEntry::Sound(), PauseLayer::kSoundButton);
}

GMUserData& Player() {
    return PlayerService::Instance().UserData();
}

}  // namespace

// Keeps a node reference instead of this, and looks the component up again when the answer comes;
// if either is gone the call is dropped. The return type is deduced, so this definition has to
// stand above the methods that use it.
template <typename Handler>
auto PauseLayer::WhileAlive(Handler handler) {
    return [form = engine::Node::Ref(&GetNode()), handler](auto&&... args) {
        engine::Node* node = form.Get();
        if (auto* self = node != nullptr ? node->GetComponent<PauseLayer>() : nullptr) {
            (self->*handler)(std::forward<decltype(args)>(args)...);
        }
    };
}

void PauseLayer::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    PayNumInfo.clear();
    const auto* references = GetNode().GetComponent<engine::NamedReferences>();
    Page = references->GetList("Page");
    for (engine::Node* option : references->GetList("PayNumSelection")) {
        if (auto* selection = RequireComponent<PaySelection>(*option)) PayNumSelection.push_back(selection);
    }
    CurrentMoneyText = NamedComponent<engine::Text>("CurrentMoneyText");
    BindingText = NamedComponent<engine::Text>("BindingText");
    mScrollList = NamedComponent<UI::ScrollList>("ScrollList");
    if (mScrollList != nullptr) {
        mScrollList->onItemRender = [this](int index, engine::Node& child) { updateCell(index, child); };
    }
    Logining = false;
    AddAction("ChangePage", [this](int page) { ChangePage(page); });
    AddAction("SetPayNum", [this](int option) { SetPayNum(option); });
    AddAction("OnGetCashButton", [this](int) { OnGetCashButton(); });
    AddAction("WeChatLogin", [this](int) { WeChatLogin(); });
    AddAction("OnCloseButton", [this](int) { OnCloseButton(); });
}

void PauseLayer::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // Has to be cleared before CheckLog below, which returns at once while it is set.
    Waiting = false;
    OpenType = IntegerUserData(userData).value_or(0);
    ChangePage(0, true);
    RefreshMoney();
    // A NewPlayerCash of 0 or less counts as a new player and keeps the rows of PayType 0.
    ResetPayNumSelection(Player().NewPlayerCash() <= 0);
    SetPayNum(0, true);
    std::erase_if(CellDict, [](const auto& entry) { return !entry.second.row.IsAlive(); });
    CheckLog();
    RefreshBindingText();
}

void PauseLayer::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    // With the list empty, updateCell's range check turns away any row still drawn after closing.
    mLogDataList.clear();
}

void PauseLayer::ChangePage(int pageId, bool isInit) {
    for (std::size_t i = 0; i < Page.size(); ++i) Page[i]->SetActive(static_cast<int>(i) == pageId);
    CurrentPage = pageId;
    if (!isInit) PlayButtonSound();
}

void PauseLayer::SetPayNum(int payNumId, bool isInit) {
    for (std::size_t i = 0; i < PayNumSelection.size(); ++i) {
        if (engine::Node* mark = PayNumSelection[i]->SelectMark) mark->SetActive(static_cast<int>(i) == payNumId);
    }
    PayNumId = payNumId;
    if (!isInit) PlayButtonSound();
}

void PauseLayer::RefreshMoney() {
    if (CurrentMoneyText != nullptr) CurrentMoneyText->SetText("¥" + PlayerService::Instance().GetCurrentMoneyText());
}

void PauseLayer::ResetPayNumSelection(bool isNewPlayer) {
    PayNumInfo.clear();
    if (const auto* table = GameEntry::DataTable()->GetDataTable<GMPayNumInfo>()) PayNumInfo = table->GetAllDataRows();
    // Filtering comes before the options are filled because options and rows are paired by
    // position. With five options and five rows, the first of PayType 0, dropping it puts the
    // second row in option 0 and hides option 4.
    if (!isNewPlayer) std::erase_if(PayNumInfo, [](const GMPayNumInfo* row) { return row->PayType == 0; });
    for (std::size_t i = 0; i < PayNumSelection.size(); ++i) {
        PaySelection& option = *PayNumSelection[i];
        const bool offered = i < PayNumInfo.size();
        option.GetNode().SetActive(offered);
        if (!offered) continue;
        SetLabel(option.MainText, MathUtils::CentToDollarString(PayNumInfo[i]->CashNum) + "元");
        if (option.NewPlayerOnly != nullptr) option.NewPlayerOnly->SetActive(PayNumInfo[i]->PayType == 0);
    }
}

void PauseLayer::OnGetCashButton() {
    PlayButtonSound();
    if (PayNumId < 0 || PayNumId >= static_cast<int>(PayNumInfo.size())) return;
    const GMPayNumInfo& row = *PayNumInfo[static_cast<std::size_t>(PayNumId)];
    engine::Log::Info("{}", GMTimeUtils::CurrentTime());
    // The balance is checked before the binding, so an unbound player who is short of money hears
    // about the money. A balance equal to the amount passes.
    if (Player().Money() < row.CashNum) {
        ShowMessage("金钱不足");
    } else if (!IsBinding) {
        ShowMessage("未绑定");
    } else {
        TryGetCash(row.Id());
    }
}

void PauseLayer::TryGetCash(int typeId) {
    // Ignores presses while a withdrawal or log request is pending, so a double press cannot
    // become two withdrawals.
    if (Waiting) return;
    Waiting = true;
    StatisticsManager::Event("500101", std::to_string(typeId));
    auto handler = WhileAlive(&PauseLayer::OnCashOut);
    CommandHandler::Instance().AddCommand(std::make_shared<NetData>(
        std::string(Constant::NetKey::OutCash), NetIntValue(typeId),
        [handler, typeId](CallBackStatus status, const NetObject& data) { handler(typeId, status, data); }, false,
        true));
}

void PauseLayer::OnCashOut(int typeId, CallBackStatus status, const NetObject& data) {
    // Cleared first, as the CheckLog call further down needs it false to send its request.
    Waiting = false;
    const auto* reply = data.Get<NetIntValue>();
    if (status == CallBackStatus::CALL_SUCCESS && reply != nullptr) {
        // The amount taken off is the one the server replies with, not the row's: a reply of 500
        // calls AddMoney(-500).
        PlayerService::Instance().AddMoney(-reply->Value());
        RefreshMoney();
        GMNotification::Push(this, Constant::Notification::EventId_RefreshMoney, "");
        if (Player().NewPlayerCash() == 1) {
            ResetPayNumSelection(false);
            // The amounts after the new-player ones moved up; a selection past the end goes back to
            // the first amount.
            if (PayNumId >= static_cast<int>(PayNumInfo.size())) SetPayNum(0, true);
        }
        CheckLog();
        ShowMessage("已发起提现");
        StatisticsManager::Event("500102", std::to_string(typeId));
    } else if (reply != nullptr) {
        // A failed request can still carry a decoded record, whose error code picks the text. A
        // time-out or an undecodable reply arrives as an empty object and ends in the last branch.
        ShowMessage(RefusalText(reply->Error()));
    } else {
        ShowMessage("请求超时");
    }
}

void PauseLayer::CheckLog() {
    if (Waiting) return;
    // Until the answer arrives the list shows just the closing row. The data is set before the
    // count, so a redraw set off by the count finds its entries.
    mLogDataList.assign(1, std::nullopt);
    ShowLogRows(1);
    Waiting = true;
    CommandHandler::Instance().AddCommand(std::make_shared<NetData>(
        std::string(Constant::NetKey::GetCash), NetObject{}, WhileAlive(&PauseLayer::OnLog), false, true));
}

void PauseLayer::OnLog(CallBackStatus status, const NetObject& data) {
    Waiting = false;
    engine::Log::Info("Waiting");
    mLogDataList.clear();
    const auto* reply = data.Get<NetArray<NetCashLog>>();
    if (status == CallBackStatus::CALL_SUCCESS && reply != nullptr) {
        for (const NetCashLog& entry : reply->Value()) mLogDataList.emplace_back(entry);
    }
    // Added on failure too, so the list is not left empty: two withdrawals give three rows, a
    // failed request gives one.
    mLogDataList.emplace_back(std::nullopt);
    ShowLogRows(static_cast<int>(mLogDataList.size()));
}

void PauseLayer::ShowLogRows(int count) {
    if (mScrollList != nullptr) mScrollList->SetChildCount(count);
}

void PauseLayer::updateCell(int index, engine::Node& child) {
    if (index < 0 || index >= static_cast<int>(mLogDataList.size())) return;
    CellEntry& entry = CellDict[&child];
    // Rows are keyed by address, and a new node may reuse the address of a destroyed one, so a
    // dead reference forces a fresh lookup.
    if (!entry.row.IsAlive() || entry.cell == nullptr) entry = {&child, child.GetComponent<LogCell>()};
    if (entry.cell == nullptr) return;
    const std::optional<NetCashLog>& data = mLogDataList[static_cast<std::size_t>(index)];
    // Numbers count down to 1: with three withdrawals the list holds four entries, so index 0 gets
    // 3 and index 2 gets 1. The closing row would get 0, but its null data makes SetData return
    // before using the number.
    entry.cell->SetData(static_cast<int>(mLogDataList.size()) - 1 - index, data ? &*data : nullptr);
}

void PauseLayer::WeChatLogin() {
    if (Logining) return;
    Logining = true;
    GameEntry::Platform()->Login(WhileAlive(&PauseLayer::OnLogin));
}

void PauseLayer::OnLogin(const std::any& data, CallBackStatus status) {
    // Cleared before the checks so that a failed login can be tried again.
    Logining = false;
    const auto* login = std::any_cast<NetLoginData>(&data);
    if (status != CallBackStatus::CALL_SUCCESS || login == nullptr) return;
    GMUserData& record = Player();
    // The server hears of the old binding before the new one is logged in.
    if (login->OpenId() != record.OpenID()) CommandHandler::Instance().UploadData("1", record);
    // UploadData took the record by value, so these changes do not reach what it sends.
    record.SetNickName(login->NickName());
    record.SetOpenID(login->OpenId());
    record.SetIconUrl(login->Icon());
    PlayerService::Instance().RequestUserLogin(0);
    StatisticsManager::Event("400102");
    RefreshBindingText();
}

void PauseLayer::RefreshBindingText() {
    IsBinding = !Player().OpenID().empty();
    if (BindingText != nullptr) BindingText->SetText(IsBinding ? "已绑定>" : "去绑定>");
}

void PauseLayer::OnCloseButton() {
    PlayButtonSound();
    if (CurrentPage != 0) {
        ChangePage(0, true);
        return;
    }
    Close(true);
    if (OpenType == kFromPassLevel && BattleLayer::Instance != nullptr) BattleLayer::Instance->StartLevel();
}

void PauseLayer::ShowMessage(const std::string& text) {
    UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::MsgDialog, text);
}

}  // namespace zorvek
