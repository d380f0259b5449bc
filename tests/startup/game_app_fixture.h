// Test fixture: the whole game on a stepped frame loop, with a temporary data folder, an
// in-memory store, the trace collected and the log captured.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/store/data_access_manager.h"
#include "engine/app_options.h"
#include "engine/data_dir.h"
#include "engine/frame_loop.h"
#include "engine/kv_store.h"
#include "engine/node.h"
#include "engine/trace.h"
#include "server/player_service.h"
#include "startup/game_app.h"
#include "startup/preloading_data.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace zorvek::test {

class GameAppFixture : public ::testing::Test {
  protected:
    GameAppFixture() {
        engine::DataDir::Set(m_DataDir.Path());
        engine::KvStore::SetShared(std::make_unique<engine::KvStore>(":memory:"));
        DataAccessManager::SetStore(&engine::KvStore::Shared());
        // The player service lives as long as the test process; each test starts it from the fresh
        // store's record, as a new process would.
        PlayerService::Instance().InitData();
        engine::Trace::OpenSink(
            [this](const std::string& line) { m_Trace.push_back(nlohmann::json::parse(line)); });
        m_Options.mHeadless = true;
        // The start-up talks to no game server: a given address keeps the embedded one from starting.
        m_Options.mServerUrl = "http://127.0.0.1:9/";
    }
    ~GameAppFixture() override {
        m_App.reset();
        m_Scene.reset();
        PreloadingData::PreloadingAtlas.clear();
        PreloadingData::PreloadingUIForms.clear();
        PreloadingData::PreloadingEntitys.clear();
        engine::Trace::Close();
        DataAccessManager::SetStore(nullptr);
        engine::KvStore::SetShared(nullptr);
        engine::DataDir::Set({});
    }

    // Builds the game with m_Options; it is not started.
    GameApp& Build() {
        m_App = std::make_unique<GameApp>(m_Loop, *m_Scene, m_Options);
        return *m_App;
    }
    // Builds (unless built) and starts the game: ProcedureLaunch is entered.
    void Start() {
        if (m_App == nullptr) Build();
        ASSERT_TRUE(m_App->Start());
    }
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) m_Loop.RunFrame();
    }

    // The procedures entered so far, in order.
    std::vector<std::string> EnteredProcedures() const {
        std::vector<std::string> names;
        for (const auto& line : m_Trace) {
            if (line["kind"] == "procedure") names.push_back(line["name"]);
        }
        return names;
    }
    // The frame in which the procedure was first entered.
    std::optional<std::uint64_t> FrameEntered(std::string_view procedure) const {
        for (const auto& line : m_Trace) {
            if (line["kind"] == "procedure" && line["name"] == procedure)
                return line["frame"].get<std::uint64_t>();
        }
        return std::nullopt;
    }

    // Copies the ten shipped tables (text and binary form) under `root`, as --assets expects.
    static void CopyShippedTables(const std::filesystem::path& root) {
        const std::filesystem::path tables = "GameMain/GMResources/DataTables";
        const auto copy = [&](const std::filesystem::path& from, const char* form) {
            std::filesystem::create_directories(root / tables / form);
            std::filesystem::copy(
                from / tables / form, root / tables / form,
                std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        };
        copy(ZORVEK_SOURCE_ASSETS, "Txt");
        copy(ZORVEK_BUILD_ASSETS, "Bytes");
    }

    TempDir m_DataDir;
    LogCapture m_Log;
    std::vector<nlohmann::json> m_Trace;
    engine::AppOptions m_Options;
    engine::FrameLoop m_Loop{engine::FramePacing::Unpaced};
    std::unique_ptr<engine::Node> m_Scene = std::make_unique<engine::Node>("Scene");
    std::unique_ptr<GameApp> m_App;
};

}  // namespace zorvek::test
