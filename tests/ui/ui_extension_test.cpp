/*
 * Checks how UIExtension opens, queues and closes forms by id, and how its value animations run.
 * Forms of the "Third" group are shown one at a time: FormDictionary holds the shown form followed
 * by the waiting ones, and IsShowForm tells whether one is up or loading. Closing a form, or
 * failing to load one, requests the entry that is then at the front. The animation tests need no
 * UI world and drive a SequenceRunner with a bare frame loop.
 */
#include "ui/ui_extension.h"

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <string>

#include "engine/components/canvas_group.h"
#include "engine/components/slider.h"
#include "engine/sequence_runner.h"
#include "ui/u_gui_form.h"
#include "ui_test_world.h"

namespace {

using zorvek::UIExtension;
using zorvek::UIFormId;
using zorvek::test::LogCapture;

// The class name must match the one registered in SetUp, since that is how the template finds its
// logic.
constexpr const char* kPlainForm =
    R"({"root": {"components": [{"type": "UIFormLogic", "class": "RecordingForm"}]}})";

// Keeps the user data of its last open.
class RecordingForm : public zorvek::UGuiForm {
  public:
    std::any opened;

  protected:
    void OnOpen(const std::any& userData) override {
        UGuiForm::OnOpen(userData);
        // Kept as std::any, so a test must read it back with the exact type it passed to Open.
        opened = userData;
    }
};

class UIExtensionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world.UI().RegisterUIFormLogic<RecordingForm>("RecordingForm");
        // The two "Third" pop-ups and the "Second" screen as plain forms.
        for (const char* name : {"PassLevelLayer", "BonusLayer", "PauseLayer"})
            world.WriteForm(name, kPlainForm);
    }

    // Gives a serial id when an open was started, and nothing when the request was queued or
    // refused. The tests check only whether a value is present, so the id itself does not matter.
    std::optional<int> Open(UIFormId id, std::any userData = {}) {
        return UIExtension::OpenUIForm(world.UI(), id, std::move(userData));
    }
    zorvek::UGuiForm* Form(UIFormId id) { return UIExtension::GetUIForm(world.UI(), id); }
    // Finds the user data of an entry in FormDictionary, which also lists the form being shown.
    // The pointer refers into the entry, so it must not be used after that entry is removed.
    const std::any* Waiting(const char* assetName) {
        for (auto& [name, entry] : UIExtension::FormDictionary) {
            if (name == assetName) return &entry.userData;
        }
        return nullptr;
    }

    zorvek_test::UITestWorld world;
    // Declared after the world, so messages logged while the world is built are not captured.
    LogCapture log;
};

TEST_F(UIExtensionTest, ThirdFormWaitsWhileAnotherIsShownAndOpensWithItsUserDataAfterTheClose) {
    ASSERT_TRUE(Open(UIFormId::PassLevelLayer, std::string("first")));
    world.Frames(1);
    ASSERT_NE(Form(UIFormId::PassLevelLayer), nullptr);

    // The group is taken, so the request is only stored, with its user data 3, and no serial id
    // comes back.
    EXPECT_FALSE(Open(UIFormId::BonusLayer, 3));
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "[Zorvek] Next time display"));
    world.Frames(1);
    EXPECT_EQ(Form(UIFormId::BonusLayer), nullptr);

    UIExtension::CloseUIForm(world.UI(), UIFormId::PassLevelLayer);
    EXPECT_EQ(Waiting("PassLevelLayer"), nullptr);
    // True again before a frame has run: closing the first form has already requested the next
    // one.
    EXPECT_TRUE(UIExtension::IsShowForm);
    world.Frames(1);
    EXPECT_EQ(Form(UIFormId::PassLevelLayer), nullptr);
    auto* bonus = dynamic_cast<RecordingForm*>(Form(UIFormId::BonusLayer));
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(std::any_cast<int>(bonus->opened), 3);

    // With nothing left waiting, the flag must drop, or later requests would queue behind a form
    // that is not there.
    UIExtension::CloseUIForm(world.UI(), *bonus);
    EXPECT_TRUE(UIExtension::FormDictionary.empty());
    EXPECT_FALSE(UIExtension::IsShowForm);
}

TEST_F(UIExtensionTest, ThirdFormThatFailsToOpenDoesNotHoldUpTheFormsWaitingBehindIt) {
    // Removes the template that SetUp wrote, so that the load fails.
    std::filesystem::remove(world.FileOf("Assets/GameMain/GMResources/UI/UIForms/BonusLayer.json"));
    // Still returns a serial id, because the failure is reported only later, while frames run.
    ASSERT_TRUE(Open(UIFormId::BonusLayer, 3));
    EXPECT_FALSE(Open(UIFormId::PassLevelLayer));
    // Leaves time for the failed load to be reported and for the next form to be requested and
    // loaded.
    world.Frames(3);
    EXPECT_EQ(Form(UIFormId::BonusLayer), nullptr);
    EXPECT_EQ(Waiting("BonusLayer"), nullptr);
    EXPECT_NE(Form(UIFormId::PassLevelLayer), nullptr);
    EXPECT_TRUE(UIExtension::IsShowForm);
}

TEST_F(UIExtensionTest, RequestingAShownOrWaitingThirdFormChangesNothing) {
    ASSERT_TRUE(Open(UIFormId::PassLevelLayer));
    EXPECT_FALSE(Open(UIFormId::BonusLayer, std::string("kept")));
    // Drops the messages of the first two requests, so the check below sees only the repeated
    // ones.
    log.Clear();

    EXPECT_FALSE(Open(UIFormId::PassLevelLayer));
    EXPECT_FALSE(Open(UIFormId::BonusLayer, std::string("dropped")));
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "[Zorvek] 当前界面已显示"));
    ASSERT_EQ(UIExtension::FormDictionary.size(), 2u);
    // A repeated request neither adds an entry nor replaces the user data already stored.
    EXPECT_EQ(std::any_cast<std::string>(*Waiting("BonusLayer")), "kept");
    world.Frames(1);
    EXPECT_EQ(world.UI().GetUIGroup("Third")->UIFormCount(), 1u);
}

TEST_F(UIExtensionTest, ClosingAnotherGroupsFormReRequestsTheShownThirdFormHarmlessly) {
    // This form belongs to "Second", so it opens beside the "Third" form instead of joining the
    // queue.
    ASSERT_TRUE(Open(UIFormId::PauseLayer));
    ASSERT_TRUE(Open(UIFormId::PassLevelLayer));
    EXPECT_FALSE(Open(UIFormId::BonusLayer));
    world.Frames(1);

    // Closing it requests the front entry again, which is the PassLevelLayer already shown. That
    // request must be refused and must leave BonusLayer waiting.
    UIExtension::CloseUIForm(world.UI(), UIFormId::PauseLayer);
    EXPECT_TRUE(UIExtension::IsShowForm);
    EXPECT_NE(Waiting("BonusLayer"), nullptr);
    world.Frames(1);
    EXPECT_EQ(UIExtension::GetIUICount(world.UI(), "Third"), 1);
    EXPECT_EQ(UIExtension::GetUIForms(world.UI(), UIFormId::PassLevelLayer).size(), 1u);
    EXPECT_EQ(Form(UIFormId::BonusLayer), nullptr);
    EXPECT_EQ(UIExtension::GetIUICount(world.UI(), "Second"), 0);
}

TEST_F(UIExtensionTest, UnknownIdsAndClosedFormsAreWarnedAbout) {
    // The id has no enumerator, so the warning shows its number, while Undefined is shown by name.
    EXPECT_FALSE(Open(static_cast<UIFormId>(999)));
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "Can not load UI form '999' from data table."));
    EXPECT_TRUE(UIExtension::GetUIForms(world.UI(), UIFormId::Undefined).empty());
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "Can not load UI form 'Undefined' from data table."));
    // This id is known but its form is not open, which gives a different warning.
    UIExtension::CloseUIForm(world.UI(), UIFormId::BonusLayer);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "Can not close UI form 'BonusLayer'"));
    EXPECT_FALSE(UIExtension::HasUIForm(world.UI(), static_cast<UIFormId>(999)));
}

TEST_F(UIExtensionTest, FormThatIsLoadingOrOpenIsNotOpenedTwice) {
    ASSERT_TRUE(Open(UIFormId::PauseLayer));
    // No frame has run, so the form is still loading; the same request after the frame meets it
    // open.
    EXPECT_FALSE(Open(UIFormId::PauseLayer));
    world.Frames(1);
    EXPECT_FALSE(Open(UIFormId::PauseLayer));
    // The third argument limits the search to one group, and an unknown group simply holds no
    // form.
    EXPECT_TRUE(UIExtension::HasUIForm(world.UI(), UIFormId::PauseLayer, "Second"));
    EXPECT_FALSE(UIExtension::HasUIForm(world.UI(), UIFormId::PauseLayer, "Main"));
    EXPECT_FALSE(UIExtension::HasUIForm(world.UI(), UIFormId::PauseLayer, "NoSuchGroup"));
    EXPECT_EQ(UIExtension::GetIUIGroup(world.UI(), "Second"), 1);
    EXPECT_EQ(UIExtension::GetIUIGroup(world.UI(), ""), 0);
    EXPECT_EQ(UIExtension::GetIUICount(world.UI(), "NoSuchGroup"), 0);
}

TEST_F(UIExtensionTest, ShowNextFormDropsTheCloneSuffixOfTheObjectName) {
    ASSERT_TRUE(Open(UIFormId::PassLevelLayer));
    EXPECT_FALSE(Open(UIFormId::BonusLayer));
    // Cutting the seven characters of "(Clone)" leaves the asset name under which the entry is
    // stored.
    UIExtension::ShowNextForm(world.UI(), "PassLevelLayer(Clone)");
    ASSERT_EQ(UIExtension::FormDictionary.size(), 1u);
    EXPECT_EQ(UIExtension::FormDictionary.front().first, "BonusLayer");
    // Too short a name removes nothing and does not fail.
    UIExtension::ShowNextForm(world.UI(), "abc");
    EXPECT_EQ(UIExtension::FormDictionary.size(), 1u);
}

// The value animations: linear from the start value, exactly on the target at the end.
struct AnimationCase {
    const char* name;
    float start;
    float target;
};

class ValueAnimationTest : public ::testing::TestWithParam<AnimationCase> {};

TEST_P(ValueAnimationTest, MovesLinearlyAndEndsOnTheTarget) {
    const AnimationCase& param = GetParam();
    engine::FrameLoop loop{engine::FramePacing::Unpaced};
    engine::Node root("Root");
    auto& group = root.AddComponent<engine::CanvasGroup>();
    auto& slider = root.AddComponent<engine::Slider>();
    group.SetAlpha(param.start);
    slider.SetValue(param.start);
    root.SetLocalScale({param.start, param.start, param.start});
    // Declared last, so it is destroyed before the node and the loop that its sequences work with.
    engine::SequenceRunner runner;
    const float duration = 0.5f;
    runner.Start(UIExtension::FadeToAlpha(group, param.target, duration));
    // Takes the canvas group but scales its node, which is why the root's scale is checked below.
    runner.Start(UIExtension::SclaeTo(group, param.target, duration));
    runner.Start(UIExtension::SmoothValue(slider, param.target, duration));
    // 15 frames of 1/60 second are 0.25 seconds, half of the duration.
    for (int frame = 0; frame < 15; ++frame) loop.RunFrame();
    const float halfway = param.start + (param.target - param.start) * 0.5f;
    // One frame is 1/30 of the duration and moves a value by at most about 0.033, so the tolerance
    // allows for one frame more or less.
    EXPECT_NEAR(group.GetAlpha(), halfway, 0.04f);
    EXPECT_NEAR(slider.GetValue(), halfway, 0.04f);
    EXPECT_NEAR(root.GetLocalScale().y, halfway, 0.04f);
    // Makes 35 frames, about 0.58 seconds in all, so the animations are over and the values must
    // match the target exactly.
    for (int frame = 0; frame < 20; ++frame) loop.RunFrame();
    EXPECT_EQ(runner.RunningCount(), 0u);
    EXPECT_EQ(group.GetAlpha(), param.target);
    EXPECT_EQ(slider.GetValue(), param.target);
    EXPECT_EQ(root.GetLocalScale(), (engine::Vector3{param.target, param.target, param.target}));
}

INSTANTIATE_TEST_SUITE_P(Directions, ValueAnimationTest,
                         ::testing::Values(AnimationCase{"Up", 0.0f, 1.0f},
                                           AnimationCase{"Down", 1.0f, 0.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ValueAnimationEdgeTest, StopsWhenTheNodeGoes) {
    engine::FrameLoop loop{engine::FramePacing::Unpaced};
    auto root = std::make_unique<engine::Node>("Root");
    engine::Node* child = root->CreateChild("Child");
    auto& group = child->AddComponent<engine::CanvasGroup>();
    engine::SequenceRunner runner;
    runner.Start(UIExtension::FadeToAlpha(group, 0.0f, 1.0f));
    loop.RunFrame();
    // The fade would need about 60 frames, so it is still running here. It has to end by itself
    // once its canvas group is gone.
    child->Destroy();
    loop.RunFrame();
    loop.RunFrame();
    EXPECT_EQ(runner.RunningCount(), 0u);
}

}  // namespace
