/*
 * Checks conversion between C++ records and JSON text, where ZV_JSON_RECORD lists the fields a
 * record exposes. The records cover plain fields, nesting, private members, inheritance, templates
 * and raw JSON. Writing tests compare exact text, since key order follows the macro's list and
 * keys are the member names. Reading tests rely on what a record held before FromJson, because
 * absent keys leave their fields alone and a refused text changes nothing.
 */
#include "engine/json_record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct GMUserData {
    std::string mPlayerId;
    std::string mNickName;
    std::string mIconUrl;
    int mGuideStep = 0;
    int mMoney = 0;
    int mTotalMoney = 0;
    int mNewPlayerCash = 0;
    int mPassLevelBonus = 0;
    int mScore = 0;
    int mLevel = 1;
    std::string mOpenId;
    ZV_JSON_RECORD(GMUserData, mPlayerId, mNickName, mIconUrl, mGuideStep, mMoney, mTotalMoney,
                   mNewPlayerCash, mPassLevelBonus, mScore, mLevel, mOpenId)
};

// Stays an aggregate with the macro inside, which the brace initialisation in the tests depends
// on; declaring a constructor here would end that.
struct KeyValue {
    std::string mKey;
    std::string mValue;
    ZV_JSON_RECORD(KeyValue, mKey, mValue)
};

struct KeyValueList {
    std::vector<KeyValue> mList;
    ZV_JSON_RECORD(KeyValueList, mList)
};

// Private fields, as the server's value records have them.
class NetValue {
  public:
    int Error() const { return error; }

  private:
    int error = 0;
    ZV_JSON_RECORD(NetValue, error)
};

class NetIntValue : public NetValue {
  public:
    NetIntValue() = default;
    explicit NetIntValue(int v) : value(v) {}
    int Value() const { return value; }

  private:
    int value = 0;
    // Names the base as well, so its fields are written before this class's own: error first, then
    // value.
    ZV_JSON_RECORD_DERIVED(NetIntValue, NetValue, value)
};

class NetBonusValue : public NetValue {
  public:
    int mMoney = 0;
    int mPassLevelBonus = 0;
    std::string mWalletId;
    ZV_JSON_RECORD_DERIVED(NetBonusValue, NetValue, mMoney, mPassLevelBonus, mWalletId)
};

template <typename T>
struct NetArray {
    int bId = 0;
    std::vector<T> value;
    ZV_JSON_RECORD(NetArray, bId, value)
};

enum class Kind { First = 1, Second = 2 };

struct Mixed {
    bool mFlag = false;
    float mRatio = 0.0f;
    double mExact = 0.0;
    std::int64_t mTicks = 0;
    std::uint32_t mCount = 0;
    Kind mKind = Kind::First;
    std::vector<int> mNumbers;
    std::vector<std::string> mNames;
    // Holds a piece of JSON as text that is written unquoted and unescaped; a default one is
    // written as null.
    engine::json::RawJson mData;
    ZV_JSON_RECORD(Mixed, mFlag, mRatio, mExact, mTicks, mCount, mKind, mNumbers, mNames, mData)
};

struct Empty {
    ZV_JSON_RECORD(Empty)
};

TEST(JsonRecordTest, WritesTheDocumentedTextsExactly) {
    EXPECT_EQ(engine::ToJson(GMUserData{}),
              R"({"mPlayerId":"","mNickName":"","mIconUrl":"","mGuideStep":0,"mMoney":0,"mTotalMoney":0,)"
              R"("mNewPlayerCash":0,"mPassLevelBonus":0,"mScore":0,"mLevel":1,"mOpenId":""})");
    EXPECT_EQ(engine::ToJson(KeyValueList{{{"SoundSwitch", "1"}}}),
              R"({"mList":[{"mKey":"SoundSwitch","mValue":"1"}]})");
    EXPECT_EQ(engine::ToJson(NetIntValue(3)), R"({"error":0,"value":3})");
    EXPECT_EQ(engine::ToJson(NetArray<KeyValue>{7, {{"a", "b"}, {"c", "d"}}}),
              R"({"bId":7,"value":[{"mKey":"a","mValue":"b"},{"mKey":"c","mValue":"d"}]})");
    EXPECT_EQ(engine::ToJson(NetArray<int>{}), R"({"bId":0,"value":[]})");
    EXPECT_EQ(engine::ToJson(Empty{}), "{}");
}

TEST(JsonRecordTest, WritesEveryMemberKind) {
    Mixed mixed;
    mixed.mFlag = true;
    // Written as 0.1, the short text that reads back to the same float, not as the digits of its
    // double value, 0.10000000149.
    mixed.mRatio = 0.1f;
    mixed.mExact = 1e100;
    mixed.mTicks = -17'000'000'000'000;
    // Above the signed 32-bit maximum of 2147483647, so a conversion through int would come out
    // negative.
    mixed.mCount = 4'000'000'000u;
    mixed.mKind = Kind::Second;
    mixed.mNumbers = {3, -10, 7};
    mixed.mNames = {"x"};
    mixed.mData.mText = R"({"a":[1,{"b":null}]})";
    EXPECT_EQ(engine::ToJson(mixed), R"({"mFlag":true,"mRatio":0.1,"mExact":1e+100,"mTicks":-17000000000000,)"
                                     R"("mCount":4000000000,"mKind":2,"mNumbers":[3,-10,7],"mNames":["x"],)"
                                     R"("mData":{"a":[1,{"b":null}]}})");
    EXPECT_EQ(engine::ToJson(Mixed{}),
              R"({"mFlag":false,"mRatio":0,"mExact":0,"mTicks":0,"mCount":0,"mKind":1,)"
              R"("mNumbers":[],"mNames":[],"mData":null})");
}

TEST(JsonRecordTest, EscapesStringsAndKeepsUtf8) {
    KeyValue value{"名字", std::string("q\"b\\s/n\nt\tc\x01\x1f") + "😀"};
    const std::string text = engine::ToJson(value);
    // The slash and the UTF-8 text pass through unchanged; control characters without a short
    // escape become four-digit hex escapes.
    EXPECT_EQ(text, "{\"mKey\":\"名字\",\"mValue\":\"q\\\"b\\\\s/n\\nt\\tc\\u0001\\u001f😀\"}");
    KeyValue read;
    ASSERT_TRUE(engine::FromJson(text, read));
    EXPECT_EQ(read.mKey, value.mKey);
    EXPECT_EQ(read.mValue, value.mValue);
}

TEST(JsonRecordTest, RoundTripsARecordWithEveryKind) {
    Mixed mixed;
    mixed.mFlag = true;
    // The largest finite float; the double below needs 17 significant digits, so rounding on the
    // way would show.
    mixed.mRatio = 3.4028235e38f;
    mixed.mExact = 0.30000000000000004;
    // Its magnitude is one more than INT64_MAX, so a reader that parses the digits as positive and
    // then negates would overflow.
    mixed.mTicks = INT64_MIN;
    mixed.mCount = UINT32_MAX;
    mixed.mKind = Kind::Second;
    mixed.mNumbers = {0, INT32_MIN, INT32_MAX};
    mixed.mNames = {"", "two words"};
    mixed.mData.mText = R"(["raw",2])";
    Mixed read;
    ASSERT_TRUE(engine::FromJson(engine::ToJson(mixed), read));
    EXPECT_EQ(engine::ToJson(read), engine::ToJson(mixed));
    // Comparing texts alone would miss precision lost in writing, since both sides would carry the
    // same shortened digits.
    EXPECT_EQ(read.mRatio, mixed.mRatio);
    EXPECT_EQ(read.mExact, mixed.mExact);
    EXPECT_EQ(read.mData, mixed.mData);
}

TEST(JsonRecordTest, ReadingFillsOnlyThePresentKeysAndIgnoresUnknownOnes) {
    GMUserData user;
    // The surrogate pair d83d, de00 joins into the single code point U+1F600: 0x10000 + 0x3d *
    // 0x400 + 0x200. The unknown key's nested value has to be skipped as a whole to reach
    // mIconUrl, whose null is accepted.
    ASSERT_TRUE(engine::FromJson(R"( { "mMoney" : 25 , "mNickName":"A\u00e9\ud83d\ude00",)"
                                 R"( "unknown":{"deep":[1,2,{"x":"y"}],"n":null}, "mIconUrl":null } )",
                                 user));
    EXPECT_EQ(user.mMoney, 25);
    EXPECT_EQ(user.mNickName, "Aé😀");
    EXPECT_EQ(user.mLevel, 1);
    EXPECT_EQ(user.mIconUrl, "");

    NetBonusValue bonus;
    ASSERT_TRUE(engine::FromJson(R"({"mMoney":25,"mWalletId":"W1"})", bonus));
    EXPECT_EQ(bonus.Error(), 0);
    EXPECT_EQ(bonus.mMoney, 25);
    EXPECT_EQ(bonus.mWalletId, "W1");

    NetBonusValue failure;
    ASSERT_TRUE(engine::FromJson(R"({"error":1})", failure));
    EXPECT_EQ(failure.Error(), 1);

    NetArray<KeyValue> list;
    ASSERT_TRUE(engine::FromJson(R"({"value":[{"mKey":"k"},{}]})", list));
    ASSERT_EQ(list.value.size(), 2u);
    EXPECT_EQ(list.value[0].mKey, "k");
    EXPECT_EQ(list.value[1].mKey, "");
}

struct BadTextCase {
    const char* name;
    const char* text;
};

class JsonRecordBadText : public ::testing::TestWithParam<BadTextCase> {};

TEST_P(JsonRecordBadText, IsRefusedAndLeavesTheRecordAlone) {
    GMUserData user;
    // A value other than the default, so a failed read that reset or replaced the record would be
    // noticed. Some of the texts break after a good mMoney, so fields read before the error must
    // not be left in the record.
    user.mScore = 77;
    EXPECT_FALSE(engine::FromJson(GetParam().text, user));
    EXPECT_EQ(engine::ToJson(user), engine::ToJson([] {
                  GMUserData expected;
                  expected.mScore = 77;
                  return expected;
              }()));
}

// 2147483648 is one above the int maximum, and the bad value under the unknown key shows that
// skipped parts are still checked.
INSTANTIATE_TEST_SUITE_P(Cases, JsonRecordBadText,
                         ::testing::Values(BadTextCase{"Empty", ""},
                                           BadTextCase{"Unclosed", R"({"mMoney":5)"},
                                           BadTextCase{"StringForInt", R"({"mMoney":"5"})"},
                                           BadTextCase{"FractionForInt", R"({"mMoney":1.5})"},
                                           BadTextCase{"IntTooLarge", R"({"mMoney":2147483648})"},
                                           BadTextCase{"NumberForString", R"({"mNickName":5})"},
                                           BadTextCase{"ArrayForRecord", R"([1])"},
                                           BadTextCase{"TrailingText", R"({"mMoney":5} x)"},
                                           BadTextCase{"TrailingComma", R"({"mMoney":5,})"},
                                           BadTextCase{"BadEscape", R"({"mNickName":"\q"})"},
                                           BadTextCase{"LoneSurrogate", R"({"mNickName":"\ud83d"})"},
                                           BadTextCase{"RawControlCharacter", "{\"mNickName\":\"a\nb\"}"},
                                           BadTextCase{"BadUnknownValue", R"({"other":[1,},"mMoney":5})"},
                                           BadTextCase{"MissingColon", R"({"mMoney" 5})"}),
                         [](const ::testing::TestParamInfo<BadTextCase>& info) {
                             // This becomes part of the test's name, so it has to be unique and
                             // made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

TEST(JsonRecordTest, RefusesNestingDeeperThanTheLimitWithoutExhaustingTheStack) {
    const std::size_t depth = 100000;
    // The brackets balance, so depth is the one reason to refuse. They sit under an unknown key,
    // which means the limit must hold while skipping a value as well.
    const std::string text = R"({"other":)" + std::string(depth, '[') + std::string(depth, ']') + "}";
    GMUserData user;
    EXPECT_FALSE(engine::FromJson(text, user));
}

}  // namespace
