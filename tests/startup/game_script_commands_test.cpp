/*
 * Checks two script commands that imitate a player's input: Tap, which takes two cell numbers, and
 * Click, which takes a node path. Unusable arguments must end in a warning carrying the script's
 * line number, without a click. The click tests send input through a real InputModule to a button
 * in a small scene and count what arrives.
 */
#include "startup/game_script_commands.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/components/button.h"
#include "engine/components/canvas.h"
#include "engine/components/image.h"
#include "engine/input_module.h"
#include "engine/node.h"
#include "engine/script_command.h"
#include "support/log_capture.h"

namespace zorvek {
namespace {

using test::LogCapture;

TEST(GameScriptCommandsTest, TapWithoutTwoCellNumbersOnlyWarns) {
    engine::Node scene("Scene");
    engine::InputModule input(scene);
    // Too few, too many and non-numeric arguments; "1 2x" shows that a number followed by other
    // characters is refused too.
    for (const std::string args : {"", "3", "x 2", "1 2 3", "1 2x"}) {
        LogCapture log;
        GameScriptCommands::Tap({"tap", args, 7}, input);
        EXPECT_EQ(log.lines, std::vector<std::string>{"warning:Script line 7: 'tap' needs two cell numbers."})
            << args;
    }
}

// A full-screen canvas with a 200 x 200 button in its middle.
class ClickCommandTest : public ::testing::Test {
  protected:
    ClickCommandTest() {
        // The pivot in the corner puts the canvas from (0, 0) to (1080, 1920).
        m_Scene->SetPivot({0.0f, 0.0f});
        m_Scene->SetSizeDelta({1080.0f, 1920.0f});
        m_Scene->AddComponent<engine::Canvas>();
        m_Button = m_Scene->CreateChild("Form")->CreateChild("Button");
        m_Button->SetSizeDelta({200.0f, 200.0f});
        m_Button->AddComponent<engine::Image>();
        // Counts completed clicks, so a press without its release would leave the count unchanged.
        m_Button->AddComponent<engine::Button>().OnClick().AddListener([this] { ++m_Clicks; });
    }

    void Click(const std::string& path) { GameScriptCommands::Click({"click", path, 4}, *m_Scene, m_Input); }

    std::unique_ptr<engine::Node> m_Scene = std::make_unique<engine::Node>("Scene");
    // Declared after the scene, because it is constructed with a reference to it and must be
    // destroyed first.
    engine::InputModule m_Input{*m_Scene};
    engine::Node* m_Button = nullptr;
    int m_Clicks = 0;
};

TEST_F(ClickCommandTest, PressesAndReleasesAtTheCentreOfTheNode) {
    LogCapture log;
    Click("Form/Button");
    EXPECT_EQ(m_Clicks, 1);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ClickCommandTest, MissingOrInactiveNodeOnlyWarns) {
    // The button exists but is switched off, so it gets the same warning as a path that leads
    // nowhere.
    m_Button->SetActive(false);
    for (const std::string path : {"Form/Missing", "Form/Button"}) {
        LogCapture log;
        Click(path);
        EXPECT_TRUE(log.Has("warning:Script line 4: no active node '" + path + "' to click.")) << path;
    }
    EXPECT_EQ(m_Clicks, 0);
}

}  // namespace
}  // namespace zorvek
