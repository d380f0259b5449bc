// A running game for battle-screen tests and the battle benchmark: framework modules, the real tables
// and templates, a manual 1/60 s clock, pointer input over the scene, scripted ad answers and the
// trace as JSON objects. Free of the test framework: what can not be set up throws.
#pragma once

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/store/data_access_manager.h"
#include "data/tables/data_row_registry.h"
#include "engine/asset_loader.h"
#include "engine/frame_loop.h"
#include "engine/input_module.h"
#include "engine/kv_store.h"
#include "engine/log.h"
#include "support/log_capture.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/template_registry.h"
#include "engine/time.h"
#include "engine/trace.h"
#include "engine/tween_manager.h"
#include "events/gm_notification.h"
#include "framework/data_table/data_table_component.h"
#include "framework/entity/entity_component.h"
#include "framework/event/event_component.h"
#include "framework/framework_registry.h"
#include "framework/localization/localization_component.h"
#include "framework/resource/resource_component.h"
#include "framework/setting/setting_component.h"
#include "framework/sound/sound_component.h"
#include "framework/ui/ui_component.h"
#include "framework/web_request/web_request_component.h"
#include "platform/platform_component.h"
#include "platform/platform_interface.h"
#include "puzzle/battle_layer.h"
#include "puzzle/guide_entity.h"
#include "puzzle/level_map_data.h"
#include "rewards/rewards_registration.h"
#include "server/net_service.h"
#include "server/player_service.h"
#include "startup/game_entry.h"
#include "ui/sound_extension.h"
#include "ui/ui_extension.h"
#include "ui/ui_form_id.h"
#include "ui/ui_registration.h"
#include "ui/ui_utils.h"

namespace zorvek::battle_test {

// Log lines of the battle tests, read with Contains.
using LogLines = zorvek::test::LogCapture;

// One ad request as the native side receives it.
struct AdRequest {
    AdsType type = AdsType::AT_Banner_Top;
    std::string placeId;
};

// The native side of the ads and the login: every ad request is recorded and, while `answer` is
// set, answered at once with `outcome`, in the text the native service sends.
class ScriptedAds final : public PlatformInterface {
  public:
    void ShowAd(int type, const std::string& placeId, int, int) override {
        requests.push_back({static_cast<AdsType>(type), placeId});
        if (answer) {
            GameEntry::Platform()->OnVideoAdReward(std::to_string(type) + "#" +
                                                   std::to_string(static_cast<int>(outcome)) + "#" + placeId);
        }
    }

    // The WeChat login answers with `loginAnswer` (the LoginData text) once per request.
    void Login(int) override {
        ++logins;
        GameEntry::Platform()->LoginData(loginAnswer);
    }

    std::vector<AdRequest> requests;
    bool answer = true;
    CallBackStatus outcome = CallBackStatus::CALL_SUCCESS;
    std::string loginAnswer = R"({"openid":"wx-open-1","name":"小红","iconurl":""})";
    int logins = 0;
};

class BattleWorld {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // traced: keep the trace lines (what the tests look at; the benchmark goes without).
    explicit BattleWorld(bool traced = true) {
        engine::Random::Seed(7);
        DataAccessManager::SetStore(&m_Store);
        engine::TemplateRegistry& templates = engine::TemplateRegistry::Default();
        UIRegistration::RegisterTemplateTypes(templates);

        m_Event = m_Registry.Add<framework::EventComponent>();
        m_DataTable = m_Registry.Add<framework::DataTableComponent>(m_Loader, *m_Event);
        m_Registry.Add<framework::LocalizationComponent>();
        m_Resource = m_Registry.Add<framework::ResourceComponent>(m_Loader);
        m_Registry.Add<framework::SettingComponent>(&m_Store);
        m_Sound = m_Registry.Add<framework::SoundComponent>(m_Loader);
        m_UI = m_Registry.Add<framework::UIComponent>(*m_Resource, *m_Event);
        m_Entity = m_Registry.Add<framework::EntityComponent>(*m_Resource, *m_Event);
        m_Web = m_Registry.Add<framework::WebRequestComponent>(*m_Event);
        auto ads = std::make_unique<ScriptedAds>();
        m_Ads = ads.get();
        m_Registry.Add<PlatformComponent>(std::move(ads));
        m_Scene->SetAnchorMin({0.0f, 0.0f});
        m_Scene->SetAnchorMax({0.0f, 0.0f});
        m_Scene->SetPivot({0.0f, 0.0f});
        m_Scene->SetSizeDelta({1080.0f, 1920.0f});
        engine::Node& ui = *m_Scene->CreateChild("UI");
        ui.SetAnchorMin({0.0f, 0.0f});
        ui.SetAnchorMax({1.0f, 1.0f});
        ui.SetSizeDelta({0.0f, 0.0f});
        engine::Node& forms = *ui.CreateChild("UI Form Instances");
        forms.SetAnchorMin({0.0f, 0.0f});
        forms.SetAnchorMax({1.0f, 1.0f});
        forms.SetSizeDelta({0.0f, 0.0f});
        m_UI->SetInstanceRoot(forms);
        m_Entity->SetInstanceRoot(*m_Scene->CreateChild("Entities"));
        UIRegistration::RegisterForms(*m_UI);
        UIRegistration::SubscribeEvents(*m_Event);
        BattleLayer::RegisterClasses(*m_UI, *m_Entity, templates);
        RewardsRegistration::RegisterClasses(*m_UI, templates);
        const char* groups[] = {"Main", "Second", "Third", "Tips"};
        for (int depth = 0; depth < 4; ++depth) m_UI->AddUIGroup(groups[depth], depth);
        m_Entity->AddEntityGroup("UI");
        m_Entity->AddEntityGroup("Effect");
        for (const char* group : {"Music", "Sound", "UISound"}) m_Sound->AddSoundGroup(group, 4);
        GameEntry::Start(m_Registry, *m_Scene);
        NetService::SetWebRequest(m_Web);
        // The service subscribed to the bus of its first use; this world has a bus of its own.
        NetService& net = NetService::Instance();
        GMNotification::AddNotification(framework::WebRequestSuccessEventArgs::EventId,
                                        framework::EventHandler(&net, &NetService::OnWebRequestSuccess));
        GMNotification::AddNotification(framework::WebRequestFailureEventArgs::EventId,
                                        framework::EventHandler(&net, &NetService::OnWebRequestFailure));

        LoadTable("Zorvek.GMUIFormInfo", "UIFormInfo");
        LoadTable("Zorvek.GMSound", "Sound");
        LoadTable("Zorvek.GMEntityInfo", "EntityInfo");
        LoadTable("Zorvek.GMPayNumInfo", "PayNumInfo");

        if (traced) {
            engine::Trace::OpenSink(
                [this](const std::string& line) { m_Trace.push_back(nlohmann::json::parse(line)); });
        }

        PlayerService::Instance().UserData() = GMUserData{};
        Player().SetGuideStep(1);

        m_Connections.push_back(m_Loop.Register(engine::FramePhase::FrameworkUpdate, [this] {
            m_Registry.Update(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
            m_Scene->UpdateComponents(engine::Time::DeltaTime());
        }));
        m_Connections.push_back(m_Loop.Register(engine::FramePhase::Tweens, [] {
            engine::TweenManager::Main().Update(engine::Time::DeltaTime());
        }));
    }

    ~BattleWorld() {
        m_Connections.clear();
        engine::Trace::Close();
        m_Registry.Shutdown();
        engine::TweenManager::Main().KillAll();
        NetService::SetWebRequest(nullptr);
        GameEntry::Clear();
        DataAccessManager::SetStore(nullptr);
        UIExtension::FormDictionary.clear();
        UIExtension::IsShowForm = false;
        SoundExtension::s_MusicSerialId.reset();
        UIUtils::SpriteDict.clear();
        GuideEntity::Instance = nullptr;
        GuideEntity::InstanceId = 0;
    }
    BattleWorld(const BattleWorld&) = delete;
    BattleWorld& operator=(const BattleWorld&) = delete;

    void Frames(int count) {
        for (int i = 0; i < count; ++i) m_Loop.RunFrame();
    }
    void Seconds(float seconds) { Frames(static_cast<int>(std::ceil(seconds / kFrame - 1e-3f))); }
    // Frames until the condition holds; false after `limit` frames.
    template <typename Condition>
    bool FramesUntil(Condition condition, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (condition()) return true;
            m_Loop.RunFrame();
        }
        return condition();
    }

    // Opens the battle screen; the board of the player's level is on it.
    BattleLayer& OpenBattle() {
        UIExtension::OpenUIForm(*m_UI, UIFormId::BattleLayer);
        Require(FramesUntil([] { return BattleLayer::Instance != nullptr; }, 20),
                "the battle screen did not open");
        return *BattleLayer::Instance;
    }
    // The battle screen on a designed layout, with nothing of the first board still running or
    // shown; the pop-in has ended so that every block takes taps.
    BattleLayer& OpenBattleOn(const LevelMapData& layout) {
        BattleLayer& battle = OpenBattle();
        battle.Sequences().StopAll();
        m_Entity->HideAllLoadingEntities();
        m_Entity->HideAllLoadedEntities();
        battle.ResetMap(layout, false);
        Seconds(0.8f);
        return battle;
    }

    // A layout from rows of type digits, the top row first ('.' is no block: the cells above must be
    // empty too); the target score as given.
    static LevelMapData Layout(const std::vector<std::string>& rowsTopDown, std::int64_t target = 1000000) {
        LevelMapData map;
        map.Size = {static_cast<int>(rowsTopDown.front().size()), static_cast<int>(rowsTopDown.size())};
        map.TargetScore = target;
        map.SetSize();
        for (int x = 0; x < map.Size.x; ++x) {
            for (int y = 0; y < map.Size.y; ++y) {
                const char cell =
                    rowsTopDown[static_cast<std::size_t>(map.Size.y - 1 - y)][static_cast<std::size_t>(x)];
                map[x][y] = cell - '0';
            }
        }
        return map;
    }

    // Pointer press and release on the block of a cell.
    void Tap(int x, int y) { Require(BattleLayer::TapCell(x, y, m_Input), "no block to tap"); }
    // Type ids by cell, -1 for empty cells.
    std::vector<std::vector<int>> Types() const {
        const BattleLayer& battle = *BattleLayer::Instance;
        std::vector<std::vector<int>> types;
        for (const auto& column : battle.CurrentMap()) {
            std::vector<int> typed;
            for (const int id : column) typed.push_back(id < 0 ? -1 : battle.Grid().GetBlockById(id).TypeId);
            types.push_back(std::move(typed));
        }
        return types;
    }

    // Trace entries of one kind, in order.
    std::vector<nlohmann::json> Traced(std::string_view kind) const {
        std::vector<nlohmann::json> found;
        for (const nlohmann::json& entry : m_Trace) {
            if (entry["kind"] == kind) found.push_back(entry);
        }
        return found;
    }
    // Analytics ids sent, with their labels ("201001:1").
    std::vector<std::string> Analytics() const {
        std::vector<std::string> events;
        for (const nlohmann::json& entry : Traced("analytics")) {
            std::string text = entry["id"].get<std::string>();
            if (entry["label"].is_string()) text += ":" + entry["label"].get<std::string>();
            events.push_back(text);
        }
        return events;
    }
    // Sounds started, by asset base name ("Explode").
    int SoundCount(std::string_view name) const {
        int count = 0;
        for (const nlohmann::json& entry : Traced("sound")) {
            count +=
                entry["asset"].get<std::string>().find("/" + std::string(name) + ".") != std::string::npos;
        }
        return count;
    }
    // Forms opened, by asset base name.
    int FormOpens(std::string_view name) const {
        int count = 0;
        for (const nlohmann::json& entry : Traced("form")) {
            count += entry["op"] == "open" && entry["asset"].get<std::string>().find(
                                                  "/" + std::string(name) + ".") != std::string::npos;
        }
        return count;
    }
    void ClearTrace() { m_Trace.clear(); }

    // Shown entities whose template has this base name.
    int ShownEntities(std::string_view name) const {
        int count = 0;
        for (const framework::Entity* entity : m_Entity->GetAllLoadedEntities()) {
            count += entity->GetEntityAssetName().find("/" + std::string(name) + ".") != std::string::npos;
        }
        return count;
    }

    static GMUserData& Player() { return PlayerService::Instance().UserData(); }
    framework::UIComponent& UI() { return *m_UI; }
    framework::EntityComponent& Entities() { return *m_Entity; }
    framework::WebRequestComponent& Web() { return *m_Web; }
    framework::EventComponent& Bus() { return *m_Event; }
    engine::Node& Scene() { return *m_Scene; }
    engine::InputModule& Input() { return m_Input; }
    engine::FrameLoop& Loop() { return m_Loop; }
    ScriptedAds& Ads() { return *m_Ads; }

  private:
    static void Require(bool holds, const std::string& what) {
        if (!holds) throw std::runtime_error("battle world: " + what);
    }
    void LoadTable(const char* rowClass, const char* file) {
        const auto* rowType = DataRowRegistry::Find(rowClass);
        Require(rowType != nullptr, rowClass);
        const engine::AssetResult text =
            m_Loader.LoadNow(std::string("Assets/GameMain/GMResources/DataTables/Txt/") + file + ".txt",
                             engine::AssetType::Text);
        Require(text.IsOk(), text.error);
        m_DataTable->Tables().CreateDataTable(*rowType, "", std::get<std::string>(text.asset),
                                              framework::DataTableLoadType::Text);
    }

    engine::FrameLoop m_Loop{engine::FramePacing::Unpaced};
    engine::KvStore m_Store{":memory:"};
    engine::AssetLoader m_Loader;
    framework::FrameworkRegistry m_Registry;
    std::unique_ptr<engine::Node> m_Scene = std::make_unique<engine::Node>("Scene");
    engine::InputModule m_Input{*m_Scene};
    framework::EventComponent* m_Event = nullptr;
    framework::DataTableComponent* m_DataTable = nullptr;
    framework::ResourceComponent* m_Resource = nullptr;
    framework::SoundComponent* m_Sound = nullptr;
    framework::UIComponent* m_UI = nullptr;
    framework::EntityComponent* m_Entity = nullptr;
    framework::WebRequestComponent* m_Web = nullptr;
    std::vector<engine::FrameLoop::Connection> m_Connections;
    std::vector<nlohmann::json> m_Trace;
    ScriptedAds* m_Ads = nullptr;
};

}  // namespace zorvek::battle_test
