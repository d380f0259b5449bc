/*
 * Checks that the boxed variable types convert to and from plain values, and that the typed
 * readers accept a std::any only when it holds the right type. A reader answers a mismatch with
 * nullopt and makes no conversion.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "framework/variable/variable_any.h"

namespace {

using framework::VarBoolean;
using framework::VarInt32;
using framework::VarString;

TEST(VariableTest, BoxesConvertToAndFromTheirValue) {
    VarInt32 count = 5;
    const int plain = count;
    EXPECT_EQ(plain, 5);
    count = 7;
    EXPECT_EQ(count.GetValue(), 7);
    count.Reset();
    EXPECT_EQ(count.GetValue(), 0);

    VarString text = "abc";
    const std::string copied = text;
    EXPECT_EQ(copied, "abc");
    VarBoolean flag = true;
    EXPECT_TRUE(flag);
}

TEST(VariableTest, ReadAnyAcceptsPlainBoxedAndPointedValuesOfTheRightTypeOnly) {
    VarBoolean trueBox = true;
    const VarBoolean falseBox = false;
    struct Case {
        const char* what;
        std::any data;
        std::optional<bool> expected;
    };
    // A std::any remembers the exact type stored, so a pointer to a const variable is a different
    // case from a pointer to a mutable one. The null pointer has the right type but no value
    // behind it, so the expected answer is nullopt.
    const Case cases[] = {
        {"plain bool", true, true},
        {"boolean variable", VarBoolean(true), true},
        {"false boolean variable", VarBoolean(false), false},
        {"pointer to a variable", &trueBox, true},
        {"pointer to a const variable", &falseBox, false},
        {"shared variable", std::make_shared<VarBoolean>(true), true},
        {"null pointer", static_cast<VarBoolean*>(nullptr), std::nullopt},
        {"empty", std::any(), std::nullopt},
        {"an int is not a bool", 1, std::nullopt},
        {"an integer variable is not a bool", VarInt32(1), std::nullopt},
        {"a text is not a bool", std::string("true"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(framework::ReadBool(c.data), c.expected);
    }
    EXPECT_EQ(framework::ReadInt32(VarInt32(-4)), -4);
    EXPECT_EQ(framework::ReadInt32(std::any(4)), 4);
    // 4L is stored as long, a type distinct from int even on platforms where both have the same
    // width, so the reader answers nullopt although the number would fit.
    EXPECT_EQ(framework::ReadInt32(std::any(4L)), std::nullopt);
}

}  // namespace
