/*
 * Runs the start-up as a counter that gains one per frame, with actions hung on fixed values.
 * Update starts the screen on its first call, raises the counter and lets Step act on the new
 * value. Step may pause the counter, and Update then leaves everything as it is until an event
 * resumes it. Those events come in through OnLoadingEvent, which records that preloading or login
 * is done. At 100 StartGame pushes the start event on the same bus, and the handler here answers
 * it by closing the screen.
 */
#include "startup/loading_layer.h"

#include <fmt/format.h>

#include <any>
#include <string>

#include "data/store/constant_data_key.h"
#include "data/store/data_access_manager.h"
#include "data/store/dictionary_dao.h"
#include "data/store/gm_dictionary_data.h"
#include "engine/components/canvas.h"
#include "engine/components/image.h"
#include "engine/components/slider.h"
#include "engine/components/text.h"
#include "engine/node.h"
#include "events/constant_notification.h"
#include "events/gm_event_args.h"
#include "events/gm_notification.h"
#include "framework/event/event_handler.h"
#include "framework/variable/variable_any.h"
#include "platform/platform_component.h"
#include "platform/statistics_manager.h"
#include "server/command_handler.h"
#include "server/player_service.h"
#include "startup/config_component.h"
#include "startup/game_entry.h"
#include "ui/ui_extension.h"
#include "ui/ui_manager.h"
#include "util/gm_debug.h"
#include "util/gm_time_utils.h"

namespace zorvek {

namespace Notification = Constant::Notification;
namespace DataKey = Constant::DataKey;

namespace {

template <typename T>
T* Bound(engine::Node& screen, std::string_view name) {
    engine::Node* node = screen.Find(name);
    return node != nullptr ? node->GetComponent<T>() : nullptr;
}

// Removal rebuilds the handler instead of keeping the first one, so both have to name the same
// object and method.
framework::EventHandler Handler(LoadingLayer* layer) {
    return framework::EventHandler(layer, &LoadingLayer::OnLoadingEvent);
}

}  // namespace

LoadingLayer* LoadingLayer::AddTo(engine::Node& startScene) {
    engine::Node* screen = startScene.Find(kScreenPath);
    if (screen == nullptr) return nullptr;
    auto& layer = screen->AddComponent<LoadingLayer>();
    layer.LoadingSlider = Bound<engine::Slider>(*screen, kSliderName);
    layer.ballImg = Bound<engine::Image>(*screen, kBallName);
    layer.ProgressTxt = Bound<engine::Text>(*screen, kProgressName);
    return &layer;
}

// Close clears m_Subscribed, so this removes the handler only for a screen destroyed while still
// subscribed.
LoadingLayer::~LoadingLayer() {
    // The bus may already be gone when the scene goes down after the modules.
    if (m_Subscribed && GMNotification::GetEventComponent() != nullptr) {
        GMNotification::RemoveNotification(Notification::EventId_Loading, Handler(this));
    }
}

void LoadingLayer::Start() {
    m_Started = true;
    mloadingPro = 0;
    if (LoadingSlider != nullptr) LoadingSlider->SetValue(0.0f);
    StatisticsManager::Event(std::string_view("400106"));
    if (auto* canvas = GetNode().GetComponent<engine::Canvas>()) canvas->SetSortingOrder(kSortingOrder);
    GMNotification::AddNotification(Notification::EventId_Loading, Handler(this));
    m_Subscribed = true;
}

void LoadingLayer::Update(float dt) {
    static_cast<void>(dt);
    if (!m_Started) Start();
    if (mContinueStatus == kPaused) return;
    // The counter stops at 100, so the last step repeats on later frames until StartGame pauses
    // it.
    if (mloadingPro < 100) ++mloadingPro;
    if (LoadingSlider != nullptr) LoadingSlider->SetValue(static_cast<float>(mloadingPro) / 100.0f);
    // Step runs before the label is written because it picks the prefix. After a pause at 60 the
    // login text stays up, since paused frames return earlier.
    const std::string_view prefix = Step(kLoadingPrefix);
    if (ProgressTxt != nullptr) ProgressTxt->SetText(fmt::format("{}{}%", prefix, mloadingPro));
}

std::string_view LoadingLayer::Step(std::string_view prefix) {
    switch (mloadingPro) {
        case 6:
            ResetDataVersion();
            break;
        case 7:
            if (PlatformComponent* platform = GameEntry::Platform()) platform->HideLogo();
            CommandHandler::Instance().init();
            break;
        case 8:
            PlayerService::Instance().RequestUserLogin(0);
            break;
        case 50:
            // Resuming goes on with 51, so this test runs once. If preloading finished earlier,
            // the flag lets the bar pass without stopping.
            if (!mPreLoadFinish) mContinueStatus = kPaused;
            break;
        case 60:
            if (!mLoginFinish) {
                mContinueStatus = kPaused;
                return kLoginPrefix;
            }
            break;
        case 70:
            if (mIsRetUserData) ResetStartingValues();
            break;
        case 80:
            UiManager::Instance().ShowBattleLayer();
            break;
        case 100:
            StartGame();
            break;
        default:
            break;
    }
    return prefix;
}

void LoadingLayer::ResetDataVersion() {
    const ConfigComponent* config = GameEntry::Config();
    // Without the config module, the default of a fresh ConfigComponent applies.
    const int dataVersion = config != nullptr ? config->DataVersion : ConfigComponent().DataVersion;
    GMDictionaryData& dictionary = GMDictionaryData::Instance();
    // A stored version above the configured one means the reset is done. With 3 configured and
    // nothing stored, 1 > 3 fails, the data is reset and 4 is stored; the next run finds 4 > 3 and
    // returns. Raising the configured version to 4 brings one more reset.
    if (dictionary.GetInt(DataKey::DataVersion, 1) > dataVersion) return;
    DataAccessManager::DeleteData(DataKey::UserData);
    PlayerService::Instance().SaveUserData();
    dictionary.SetValue(DataKey::DataVersion, dataVersion + 1, false);
    mIsRetUserData = true;
}

// Runs only when step 6 reset the data: copies the stored starting amounts over those in the user
// record, then saves it.
void LoadingLayer::ResetStartingValues() {
    const DictionaryDao& dictionary = DictionaryDao::Instance();
    GMUserData& record = PlayerService::Instance().UserData();
    record.SetMoney(dictionary.GetInt("Money"));
    record.SetLevel(dictionary.GetInt("Level"));
    record.SetScore(dictionary.GetInt("Score"));
    record.SetNewPlayerCash(dictionary.GetInt("GetCash"));
    record.SetPassLevelBonus(dictionary.GetInt("PassLevelBonus"));
    record.SetTotalMoney(dictionary.GetInt("TotalMoney"));
    PlayerService::Instance().SaveUserData();
    GMDebug::Log("重置数据");
}

void LoadingLayer::StartGame() {
    framework::UIComponent* ui = GameEntry::UI();
    // Checked again every frame until the battle screen has loaded.
    if (ui == nullptr || UIExtension::GetUIForm(*ui, UIFormId::BattleLayer) == nullptr) return;
    // Pausing keeps the next frame from sending the analytics event and the start event again.
    mContinueStatus = kPaused;
    StatisticsManager::Event(std::string_view("400103"));
    GMNotification::Push(this, Notification::EventId_Loading, Notification::STARTGAME);
}

void LoadingLayer::OnLoadingEvent(const void* sender, const framework::GameEventArgs& e) {
    static_cast<void>(sender);
    const auto* args = dynamic_cast<const GMEventArgs*>(&e);
    if (args == nullptr) return;
    if (args->EventType == Notification::ContinueLoading) {
        mContinueStatus = kResumed;
        mPreLoadFinish = true;
        GMDebug::Log("PreLoadFinish");
    } else if (args->EventType == Notification::LoginFinish) {
        OnLoginFinish(args->UserData);
    } else if (args->EventType == Notification::STARTGAME) {
        // Always asked, so the day is marked even when the time can not be trusted.
        const bool newDay = GMTimeUtils::IsNewDay();
        // The lists are emptied only on a new day for which IsWhenSuccess also holds; otherwise
        // they carry over.
        if (newDay && PlayerService::Instance().IsWhenSuccess()) {
            GMDictionaryData& dictionary = GMDictionaryData::Instance();
            dictionary.SetList(DataKey::PowerEntryData, {});
            dictionary.SetList(DataKey::TaskKnob, {});
        }
        Close();
    } else if (args->EventType == Notification::CLOSEVIEW) {
        Close();
    }
}

void LoadingLayer::OnLoginFinish(const std::any& userData) {
    mLoginFinish = true;
    // Only the wait at 60 is ended here. A reply that comes during the wait at 50 leaves that
    // pause alone and just sets the flag, which later lets 60 pass.
    if (mloadingPro == 60 && mContinueStatus == kPaused) mContinueStatus = kResumed;
    // A failed reply, or one without a readable bool, shows the dialog and asks for the login
    // again; the wait at 60 is over all the same.
    if (!framework::ReadBool(userData).value_or(false)) {
        if (framework::UIComponent* ui = GameEntry::UI()) {
            UIExtension::OpenUIForm(*ui, UIFormId::MsgDialog, std::string(kLoginFailedText));
        }
        PlayerService::Instance().RequestUserLogin(0);
    }
    GMDebug::Log("LoginFinish");
}

// A second call finds m_Subscribed false and just hides the node again.
void LoadingLayer::Close() {
    if (m_Subscribed) {
        GMNotification::RemoveNotification(Notification::EventId_Loading, Handler(this));
        m_Subscribed = false;
    }
    GetNode().SetActive(false);
}

}  // namespace zorvek
