/*
 * Opens the message dialog with different kinds of user data and follows it until it closes
 * itself. Time passes through world.Frames, so the dialog's life is counted in frames. The dialog
 * is looked up again after each stretch of frames, because it may have closed in the meantime.
 */
#include "ui/msg_dialog.h"

#include <gtest/gtest.h>

#include <any>
#include <string>

#include "ui_test_world.h"

namespace {

using zorvek::UIExtension;
using zorvek::UIFormId;

class MsgDialogTest : public ::testing::Test {
  protected:
    // Null when no dialog is open, and also when the form found has another logic type.
    zorvek::MsgDialog* Dialog() {
        return dynamic_cast<zorvek::MsgDialog*>(UIExtension::GetUIForm(world.UI(), UIFormId::MsgDialog));
    }

    zorvek_test::UITestWorld world;
};

// The name becomes the suffix of the generated test's name, so it has to be a valid identifier
// part and unique in the list.
struct MessageCase {
    const char* name;
    std::any userData;
    const char* shown;
};

class MsgDialogMessageTest : public MsgDialogTest, public ::testing::WithParamInterface<MessageCase> {};

// 1.2 s is 72 frames of 1/60 s from the open; the boundary frame may go either way in floating point.
TEST_P(MsgDialogMessageTest, ShowsTheTextAndIsGone1Point2SecondsLater) {
    ASSERT_TRUE(UIExtension::OpenUIForm(world.UI(), UIFormId::MsgDialog, GetParam().userData));
    world.Frames(1);
    zorvek::MsgDialog* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->messageText, nullptr);
    EXPECT_EQ(dialog->messageText->GetText(), GetParam().shown);
    // This makes 71 frames, one short of 72, so the dialog must still be there. Two more make 73,
    // one past the boundary frame.
    world.Frames(70);
    EXPECT_NE(Dialog(), nullptr);
    world.Frames(2);
    EXPECT_EQ(Dialog(), nullptr);
}

// A std::string and a string literal are different types inside std::any, and both must give text.
// An empty any or an int still opens the dialog, with an empty message.
INSTANTIATE_TEST_SUITE_P(UserData, MsgDialogMessageTest,
                         ::testing::Values(MessageCase{"Text", std::string("已发起提现"), "已发起提现"},
                                           MessageCase{"Literal", "请求超时", "请求超时"},
                                           MessageCase{"None", std::any(), ""},
                                           MessageCase{"NotText", std::any(42), ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MsgDialogTest, SecondMessageIsDroppedWhileOneIsShownAndAReusedDialogShowsItsOwn) {
    ASSERT_TRUE(UIExtension::OpenUIForm(world.UI(), UIFormId::MsgDialog, std::string("金钱不足")));
    world.Frames(1);
    EXPECT_FALSE(UIExtension::OpenUIForm(world.UI(), UIFormId::MsgDialog, std::string("未绑定")));
    EXPECT_EQ(Dialog()->messageText->GetText(), "金钱不足");
    // The refused message is not queued either: when the first dialog has gone, no other follows.
    world.Frames(75);
    ASSERT_EQ(Dialog(), nullptr);
    ASSERT_TRUE(UIExtension::OpenUIForm(world.UI(), UIFormId::MsgDialog, std::string("未绑定")));
    // No frame has run since the open, so the new text has to be in place at once. The 75 frames
    // below show that the closing time starts afresh too.
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->messageText->GetText(), "未绑定");
    world.Frames(75);
    EXPECT_EQ(Dialog(), nullptr);
}

}  // namespace
