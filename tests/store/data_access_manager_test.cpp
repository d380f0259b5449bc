/*
 * Checks DataAccessManager from both sides: what it saves is compared with the raw text in the
 * store, and text put straight into the store is read back through it. The manager's functions are
 * static and work on the store that the fixture sets up, so no test passes a store along. Records
 * travel as JSON and numbers as plain decimal text. Damaged records are replaced by fresh ones,
 * while damaged numbers throw.
 */
#include "data/store/data_access_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/log_capture.h"
#include "support/temp_store.h"

namespace zorvek {
namespace {

using zorvek::test::LogCapture;

struct Profile {
    std::string mName;
    int mLevel = 1;
    std::vector<int> mScores;
    ZV_JSON_RECORD(Profile, mName, mLevel, mScores)
};

// The default constructor is private, so only the befriended DataAccessManager can build a fresh
// record. GetData therefore has to construct the object in its own code and not through a standard
// library helper, which would have no access.
class Hidden {
  public:
    int mValue = 7;
    ZV_JSON_RECORD(Hidden, mValue)

  private:
    friend class zorvek::DataAccessManager;
    Hidden() = default;
};

class DataAccessManagerTest : public ::testing::Test {
  protected:
    test::TempStore store;
};

TEST_F(DataAccessManagerTest, RecordsAreStoredAsCompactJsonAndReadBackAfterARestart) {
    Profile profile;
    // Covers both escaping and non-ASCII text: the quotes come out as \" in the stored JSON, while
    // the Chinese characters stay as they are.
    profile.mName = "小明 \"A\"";
    profile.mLevel = 12;
    profile.mScores = {3, 10};
    ASSERT_TRUE(DataAccessManager::SaveData("UserData", profile, false));
    EXPECT_EQ(store.Store().GetString("UserData"), R"({"mName":"小明 \"A\"","mLevel":12,"mScores":[3,10]})");

    // Reading after a reopen shows that the record comes back from what was stored.
    store.Reopen();
    const Profile read = DataAccessManager::GetData<Profile>("UserData");
    EXPECT_EQ(read.mName, profile.mName);
    EXPECT_EQ(read.mLevel, 12);
    EXPECT_EQ(read.mScores, profile.mScores);
}

TEST_F(DataAccessManagerTest, MissingMembersKeepDefaultsAndAMissingKeyGivesAFreshRecordWithoutWriting) {
    // mExtra matches no member and is ignored; mLevel and mScores are absent and keep their
    // initial values.
    store.Store().SetString("UserData", R"({"mName":"a","mExtra":1})");
    const Profile partial = DataAccessManager::GetData<Profile>("UserData");
    EXPECT_EQ(partial.mName, "a");
    EXPECT_EQ(partial.mLevel, 1);

    // The 7 comes from the member initializer in Hidden. Reading must not store that fresh record,
    // which the HasKey check confirms.
    EXPECT_EQ(DataAccessManager::GetData<Hidden>("Absent").mValue, 7);
    EXPECT_FALSE(store.Store().HasKey("Absent"));
}

TEST_F(DataAccessManagerTest, SaveWithLogWritesTheKeyFollowedByTheJsonToTheDebugLog) {
    LogCapture log;
    Profile profile;
    DataAccessManager::SaveData("UserData", profile, true);
    DataAccessManager::SaveData("Other", profile, false);
    // Only the first save passes true, so "Other" leaves no line. The key and the JSON follow each
    // other without a separator.
    EXPECT_EQ(log.lines,
              std::vector<std::string>{R"(info:[Zorvek] UserData{"mName":"","mLevel":1,"mScores":[]})"});
}

TEST_F(DataAccessManagerTest, AnUnreadableRecordIsKeptAsideLoggedAndReplacedByAFreshOne) {
    // The text breaks off after mName could already have been read. Expecting an empty name below
    // proves that no half-filled record is handed out.
    const std::string broken = R"({"mName":"a","mLevel":)";
    store.Store().SetString("UserData", broken);
    LogCapture log;

    const Profile read = DataAccessManager::GetData<Profile>("UserData");

    EXPECT_EQ(read.mName, "");
    EXPECT_EQ(read.mLevel, 1);
    EXPECT_EQ(store.Store().GetString("UserData.corrupt"), broken);
    ASSERT_EQ(log.lines.size(), 1u);
    // With start position 0, rfind can match only at the beginning, so this tests the prefix of
    // the line.
    EXPECT_EQ(log.lines[0].rfind("error:", 0), 0u);
    EXPECT_NE(log.lines[0].find("'UserData'"), std::string::npos);

    // A record of the wrong shape is just as unreadable.
    store.Store().SetString("UserData", R"({"mLevel":"twelve"})");
    EXPECT_EQ(DataAccessManager::GetData<Profile>("UserData").mLevel, 1);
    // The copy kept aside holds the latest unreadable text: this one has replaced the truncated
    // record from above.
    EXPECT_EQ(store.Store().GetString("UserData.corrupt"), R"({"mLevel":"twelve"})");
}

TEST_F(DataAccessManagerTest, NumbersAreStoredAsCultureFreeDecimalText) {
    DataAccessManager::SaveData("i", -42);
    DataAccessManager::SaveData("d", 0.1);
    DataAccessManager::SaveData("f", 2.5f);
    EXPECT_EQ(store.Store().GetString("i"), "-42");
    EXPECT_EQ(store.Store().GetString("d"), "0.1");
    EXPECT_EQ(store.Store().GetString("f"), "2.5");
    EXPECT_EQ(DataAccessManager::GetData("i", 0), -42);
    // The comparison is exact, so the text "0.1" must parse to the very same double that was
    // saved.
    EXPECT_EQ(DataAccessManager::GetData("d", 0.0), 0.1);
    EXPECT_EQ(DataAccessManager::GetData("f", 0.0f), 2.5f);
}

TEST_F(DataAccessManagerTest, StoredNumbersParseStrictlyOnceTheKeyExists) {
    struct Case {
        const char* text;
        bool valid;
        int value;
    };
    // Surrounding spaces and a single sign are accepted. Empty text, fractions, trailing letters,
    // hexadecimal and double signs are not, and neither is 2147483648, which is one more than a
    // 32-bit int can hold.
    const Case cases[] = {
        {"17", true, 17},   {" +17 ", true, 17}, {"-3", true, -3},
        {"", false, 0},     {"1.5", false, 0},   {"12abc", false, 0},
        {"0x10", false, 0}, {"+-1", false, 0},   {"2147483648", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        store.Store().SetString("n", c.text);
        if (c.valid) {
            EXPECT_EQ(DataAccessManager::GetData("n", 99), c.value);
        } else {
            // The default 99 must not hide a bad value; it is returned only when the key is
            // absent, as checked after the loop.
            EXPECT_THROW(DataAccessManager::GetData("n", 99), std::invalid_argument);
        }
    }
    EXPECT_EQ(DataAccessManager::GetData("absent", 99), 99);
    // A comma is refused as decimal separator for both float and double.
    store.Store().SetString("x", "1,5");
    EXPECT_THROW(DataAccessManager::GetData("x", 0.0f), std::invalid_argument);
    EXPECT_THROW(DataAccessManager::GetData("x", 0.0), std::invalid_argument);
}

TEST_F(DataAccessManagerTest, DataVersionCheckReadsTheStoredIntegerWithOneAsDefault) {
    // The check is true only for a version above the stored one. With nothing stored, 1 is
    // assumed, so 1 gives false and 2 gives true; once 3 is stored, 3 gives false and 4 gives
    // true.
    EXPECT_FALSE(DataAccessManager::CheckDataVersion(1));
    EXPECT_TRUE(DataAccessManager::CheckDataVersion(2));
    store.Store().SetInt("DataVersion", 3);
    EXPECT_FALSE(DataAccessManager::CheckDataVersion(3));
    EXPECT_TRUE(DataAccessManager::CheckDataVersion(4));
}

TEST_F(DataAccessManagerTest, DeleteDataRemovesTheKey) {
    DataAccessManager::SaveData("UserData", std::string_view("{}"));
    ASSERT_TRUE(DataAccessManager::HasKey("UserData"));
    EXPECT_TRUE(DataAccessManager::DeleteData("UserData"));
    EXPECT_FALSE(DataAccessManager::HasKey("UserData"));
}

}  // namespace
}  // namespace zorvek
