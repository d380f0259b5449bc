// A scene for widget tests: a 1080 x 1920 canvas, pointer input over it, nodes made from template JSON.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/components/canvas.h"
#include "engine/input_module.h"
#include "engine/node.h"
#include "engine/template.h"
#include "engine/template_registry.h"
#include "ui/ui_registration.h"

namespace zorvek_test {

class WidgetScene {
  public:
    WidgetScene() : scene(std::make_unique<engine::Node>("Scene")), input(*scene) {
        zorvek::UIRegistration::RegisterTemplateTypes(engine::TemplateRegistry::Default());
        scene->SetPivot({0.0f, 0.0f});
        scene->SetSizeDelta({1080.0f, 1920.0f});
        scene->AddComponent<engine::Canvas>();
    }
    WidgetScene(const WidgetScene&) = delete;
    WidgetScene& operator=(const WidgetScene&) = delete;

    // Instantiates {"root": rootJson} under the scene.
    engine::Node& Add(std::string_view rootJson) {
        std::string error;
        auto parsed = Parse(rootJson, error);
        EXPECT_NE(parsed, nullptr) << error;
        m_Templates.push_back(parsed);
        return parsed->Instantiate(*scene);
    }
    // The parse alone, for templates that must fail.
    static std::shared_ptr<const engine::Template> Parse(std::string_view rootJson, std::string& error) {
        std::string document = R"({"root": )";
        document.append(rootJson).append("}");
        return engine::Template::Parse(std::string_view(document), "Widget", "widget.json",
                                       engine::Template::ParseOptions{}, error);
    }

    // One frame of the scene's components.
    void Frame() { scene->UpdateComponents(1.0f / 60.0f); }
    void Tap(engine::Vector2 point) {
        input.PointerDown(point);
        input.PointerUp(point);
    }
    // Press, a move half way and release.
    void Drag(engine::Vector2 from, engine::Vector2 to) {
        input.PointerDown(from);
        input.PointerMove({(from.x + to.x) / 2.0f, (from.y + to.y) / 2.0f});
        input.PointerUp(to);
    }

    std::unique_ptr<engine::Node> scene;
    engine::InputModule input;

  private:
    std::vector<std::shared_ptr<const engine::Template>> m_Templates;
};

}  // namespace zorvek_test
