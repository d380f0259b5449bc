/*
 * Types and erases through the dialog's own methods and presses its buttons through the node tree
 * below a bare parent. Names are compared as UTF-8 text, while erasing and the limit are checked
 * in whole characters.
 */
#include "platform/nickname_dialog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/components/button.h"
#include "engine/components/text.h"
#include "engine/node.h"

namespace zorvek {

namespace {

TEST(NicknameDialogTest, TypingKeepsWholeCharactersUpToTheLimitAndLeavesControlsOut) {
    engine::Node parent("Parent");
    // The outer optional tells whether the handler has run; the inner one is its answer, empty
    // after Cancel.
    std::optional<std::optional<std::string>> done;
    NicknameDialog dialog(parent, "", [&done](std::optional<std::string> name) { done = std::move(name); });
    dialog.Type("a\tb\x7f");
    dialog.Type("\xe5\xb0");  // cut short: read as one replacement character per byte
    EXPECT_EQ(dialog.NickName(), "ab\xef\xbf\xbd\xef\xbf\xbd");
    dialog.Erase();
    dialog.Erase();
    dialog.Type("小明😀");
    EXPECT_EQ(dialog.NickName(), "ab小明😀");
    dialog.Erase();
    EXPECT_EQ(dialog.NickName(), "ab小明");
    dialog.Type("0123456789abcdefgh");
    // "ab小明" is four characters, so twelve of the eighteen typed still fit: 4 + 12 = 16.
    EXPECT_EQ(dialog.NickName(), "ab小明0123456789ab");
    EXPECT_EQ(parent.Find("NicknameDialog/Panel/Field/Text")->GetComponent<engine::Text>()->GetText(),
              "ab小明0123456789ab|");
    // Four erases more than there are characters, so the last ones meet an empty name.
    for (int i = 0; i < 20; ++i) dialog.Erase();
    EXPECT_EQ(dialog.NickName(), "");

    EXPECT_FALSE(done.has_value());
    dialog.Type("<b>x</b>");
    parent.Find("NicknameDialog/Panel/OkButton")->GetComponent<engine::Button>()->Click();
    ASSERT_TRUE(done.has_value());
    EXPECT_EQ(*done, std::optional<std::string>("<b>x</b>"));
    parent.Find("NicknameDialog/Panel/CancelButton")->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(*done, std::nullopt);
}

}  // namespace

}  // namespace zorvek
