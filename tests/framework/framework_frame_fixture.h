// Test helper: an unpaced frame loop stepping the bus, resources and modules under test, with temp assets.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/asset_loader.h"
#include "engine/frame_loop.h"
#include "engine/trace.h"
#include "framework/event/event_component.h"
#include "framework/framework_component.h"
#include "framework/resource/resource_component.h"
#include "support/temp_dir.h"

// Collects every record of type T delivered by the bus while it is alive.
template <typename T>
class EventRecorder {
  public:
    explicit EventRecorder(framework::EventComponent& bus) : m_Bus(bus) {
        m_Bus.Subscribe(T::EventId, framework::EventHandler(this, &EventRecorder::OnEvent));
    }
    ~EventRecorder() {
        m_Bus.Unsubscribe(T::EventId, framework::EventHandler(this, &EventRecorder::OnEvent));
    }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    std::vector<T> events;

  private:
    void OnEvent(const void* /*sender*/, const framework::GameEventArgs& e) {
        events.push_back(static_cast<const T&>(e));
    }

    framework::EventComponent& m_Bus;
};

class FrameworkFrameFixture : public ::testing::Test {
  protected:
    FrameworkFrameFixture() {
        loader.SetSearchRoots({m_AssetsRoot.Path()});
        engine::Trace::OpenSink([this](const std::string& line) { trace.push_back(line); });
        m_Update = loop.Register(engine::FramePhase::FrameworkUpdate, [this] {
            event.Update();
            resource.Update(kStep, kStep);
            for (framework::FrameworkComponent* module : modules) module->Update(kStep, kStep);
        });
    }
    ~FrameworkFrameFixture() override {
        engine::Trace::Close();
        // The loop numbered the trace's frames; later tests expect a fresh count.
        engine::Trace::SetFrame(0);
    }

    // Writes a file at an "Assets/..." path below the temporary root.
    void WriteAsset(std::string_view assetPath, std::string_view text) const {
        m_AssetsRoot.Write(assetPath.substr(std::string_view("Assets/").size()), text);
    }

    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) loop.RunFrame();
    }

    // Trace lines whose kind is `kind`, without the frame field.
    std::vector<std::string> TraceOf(std::string_view kind) const {
        std::vector<std::string> lines;
        for (const std::string& line : trace) {
            auto json = nlohmann::ordered_json::parse(line);
            if (json.value("kind", "") != kind) continue;
            json.erase("frame");
            lines.push_back(json.dump());
        }
        return lines;
    }

    static constexpr float kStep = 1.0f / 60.0f;

    engine::FrameLoop loop{engine::FramePacing::Unpaced};
    engine::AssetLoader loader;
    framework::EventComponent event;
    framework::ResourceComponent resource{loader};
    // Stepped after the bus and the resource module, in this order.
    std::vector<framework::FrameworkComponent*> modules;
    std::vector<std::string> trace;

  private:
    zorvek::test::TempDir m_AssetsRoot;
    engine::FrameLoop::Connection m_Update;
};
