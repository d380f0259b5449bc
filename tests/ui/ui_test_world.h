// A running framework for UI tests: modules, game entry, UI groups, the real tables and a temp asset root.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/store/data_access_manager.h"
#include "data/tables/data_row_registry.h"
#include "engine/asset_loader.h"
#include "engine/frame_loop.h"
#include "engine/kv_store.h"
#include "engine/node.h"
#include "engine/template_registry.h"
#include "engine/time.h"
#include "framework/data_table/data_table_component.h"
#include "framework/event/event_component.h"
#include "framework/framework_registry.h"
#include "framework/localization/localization_component.h"
#include "framework/resource/resource_component.h"
#include "framework/setting/setting_component.h"
#include "framework/sound/sound_component.h"
#include "framework/ui/ui_component.h"
#include "framework/ui/ui_form.h"
#include "startup/game_entry.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "ui/sound_extension.h"
#include "ui/u_gui_form.h"
#include "ui/ui_extension.h"
#include "ui/ui_registration.h"
#include "ui/ui_utils.h"

namespace zorvek_test {

// Each world fills process-wide state such as the store, the game entry and the form queue, and
// its destructor empties it again. Use one world at a time, since a second would overwrite what
// the first has set.
class UITestWorld {
  public:
    // The macro must expand to a string literal, because it is joined to "/assets" at compile
    // time.
    static inline const std::filesystem::path kSourceAssets = ZORVEK_TEST_SOURCE_DIR "/assets";

    UITestWorld() {
        // Set before anything is loaded: test templates come from the temp folder, the real tables
        // from the source assets.
        m_Loader.SetSearchRoots({m_Root.Path(), kSourceAssets});
        zorvek::DataAccessManager::SetStore(&m_Store);
        zorvek::UIRegistration::RegisterTemplateTypes(engine::TemplateRegistry::Default());

        // The order matters, because later components take references to earlier ones: the data
        // tables need the events, and the UI needs both resources and events.
        m_Event = m_Registry.Add<framework::EventComponent>();
        m_DataTable = m_Registry.Add<framework::DataTableComponent>(m_Loader, *m_Event);
        m_Localization = m_Registry.Add<framework::LocalizationComponent>();
        m_Resource = m_Registry.Add<framework::ResourceComponent>(m_Loader);
        m_Setting = m_Registry.Add<framework::SettingComponent>(&m_Store);
        m_Sound = m_Registry.Add<framework::SoundComponent>(m_Loader);
        m_UI = m_Registry.Add<framework::UIComponent>(*m_Resource, *m_Event);
        m_Scene = std::make_unique<engine::Node>("Scene");
        // Has to be set before the groups are added, as they take their size from this node.
        m_UI->SetInstanceRoot(*m_Scene->CreateChild("UI Form Instances"));
        zorvek::UIRegistration::RegisterForms(*m_UI);
        zorvek::UIRegistration::SubscribeEvents(*m_Event);
        // Lets templates name the base class itself, as the "class" entry in test JSON does.
        m_UI->RegisterUIFormLogic<zorvek::UGuiForm>("UGuiForm");
        const char* groups[] = {"Main", "Second", "Third", "Tips"};
        // The index becomes the depth: Main 0, Second 1, Third 2, Tips 3.
        for (int depth = 0; depth < 4; ++depth) m_UI->AddUIGroup(groups[depth], depth);
        for (const char* group : {"Music", "Sound", "UISound"}) m_Sound->AddSoundGroup(group, 4);
        zorvek::GameEntry::Start(m_Registry, *m_Scene);

        // Opening a form by id looks it up in this table, so it must be loaded before a test uses
        // UIExtension.
        LoadTable("Zorvek.GMUIFormInfo", "UIFormInfo");
        LoadTable("Zorvek.GMSound", "Sound");
        // Runs in each frame: the framework components go first, then the components of the scene.
        // The callback holds this, so it must be disconnected before the world is destroyed.
        m_Update = m_Loop.Register(engine::FramePhase::FrameworkUpdate, [this] {
            m_Registry.Update(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
            m_Scene->UpdateComponents(engine::Time::DeltaTime());
        });
    }

    ~UITestWorld() {
        // Disconnected first, so that no frame can reach the registry while it shuts down.
        m_Update.Disconnect();
        m_Registry.Shutdown();
        zorvek::GameEntry::Clear();
        // The members are still alive in the destructor body, so the pointer is taken back before
        // m_Store is destroyed.
        zorvek::DataAccessManager::SetStore(nullptr);
        // These are static and would otherwise carry queued forms, sound ids and cached sprites
        // into the next test.
        zorvek::UIExtension::FormDictionary.clear();
        zorvek::UIExtension::IsShowForm = false;
        zorvek::SoundExtension::s_MusicSerialId.reset();
        zorvek::SoundExtension::ClipDictionary.clear();
        zorvek::SoundExtension::mMusicId = 0;
        zorvek::UIUtils::SpriteDict.clear();
        zorvek::UIUtils::AtlasDict.clear();
        zorvek::UGuiForm::SetNotchQuery({});
    }
    // A copy would share the frame callback's this and the store pointer with the first world.
    UITestWorld(const UITestWorld&) = delete;
    UITestWorld& operator=(const UITestWorld&) = delete;

    void Frames(int count) {
        for (int i = 0; i < count; ++i) m_Loop.RunFrame();
    }

    // Writes a file under the temp root; assetPath starts with "Assets/".
    void WriteAsset(std::string_view assetPath, std::string_view content) const {
        // Cuts the seven characters of "Assets/", as the temp root takes the place of that folder:
        // "Assets/GameMain/a.json" is written to "GameMain/a.json".
        m_Root.Write(std::filesystem::path(assetPath.substr(7)), content);
    }
    // Only builds the path and does not check that the file exists.
    std::filesystem::path FileOf(std::string_view assetPath) const {
        return m_Root.Path() / std::filesystem::path(assetPath.substr(7));
    }
    // A form template named assetName whose logic is className.
    void WriteForm(std::string_view assetName, std::string_view rootJson) const {
        WriteAsset("Assets/GameMain/GMResources/UI/UIForms/" + std::string(assetName) + ".json", rootJson);
    }

    // Writes a form template and opens it in a group directly (no form id); its logic once it is open.
    zorvek::UGuiForm& OpenTemplate(std::string_view assetName, std::string_view group,
                                   std::string_view rootJson) {
        // Written before the open request, so that the file is there when the load starts.
        WriteForm(assetName, rootJson);
        const int serial = m_UI->OpenUIForm(
            "Assets/GameMain/GMResources/UI/UIForms/" + std::string(assetName) + ".json", group);
        Frames(1);
        framework::UIForm* form = m_UI->GetUIForm(serial);
        EXPECT_NE(form, nullptr) << assetName;
        return dynamic_cast<zorvek::UGuiForm&>(form->GetLogic());
    }

    framework::UIComponent& UI() { return *m_UI; }
    framework::SoundComponent& Sound() { return *m_Sound; }
    framework::SettingComponent& Setting() { return *m_Setting; }
    framework::LocalizationComponent& Localization() { return *m_Localization; }
    engine::AssetLoader& Loader() { return m_Loader; }
    engine::KvStore& Store() { return m_Store; }

  private:
    // A separate void function, because the ASSERT macros return from where they stand and cannot
    // be used in a constructor. A failure ends only this call, and the constructor goes on.
    void LoadTable(const char* rowClass, const char* file) {
        const auto* rowType = zorvek::DataRowRegistry::Find(rowClass);
        ASSERT_NE(rowType, nullptr);
        // Loads at once instead of over several frames, so the tables are complete when the
        // constructor returns.
        const engine::AssetResult text =
            m_Loader.LoadNow(std::string("Assets/GameMain/GMResources/DataTables/Txt/") + file + ".txt",
                             engine::AssetType::Text);
        ASSERT_TRUE(text.IsOk()) << text.error;
        m_DataTable->Tables().CreateDataTable(*rowType, "", std::get<std::string>(text.asset),
                                              framework::DataTableLoadType::Text);
    }

    // Members are destroyed in reverse order, so the registry goes before the loader and the store
    // that its components refer to.
    zorvek::test::TempDir m_Root;
    engine::FrameLoop m_Loop{engine::FramePacing::Unpaced};
    engine::KvStore m_Store{":memory:"};
    engine::AssetLoader m_Loader;
    framework::FrameworkRegistry m_Registry;
    std::unique_ptr<engine::Node> m_Scene;
    // This and the pointers below do not own anything; the components belong to m_Registry.
    framework::EventComponent* m_Event = nullptr;
    framework::DataTableComponent* m_DataTable = nullptr;
    framework::LocalizationComponent* m_Localization = nullptr;
    framework::ResourceComponent* m_Resource = nullptr;
    framework::SettingComponent* m_Setting = nullptr;
    framework::SoundComponent* m_Sound = nullptr;
    framework::UIComponent* m_UI = nullptr;
    engine::FrameLoop::Connection m_Update;
};

}  // namespace zorvek_test
