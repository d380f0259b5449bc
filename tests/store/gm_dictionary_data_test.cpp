/*
 * Tests a key-value list that is kept as one JSON record under a single store key. Values are held
 * as text and converted when read, a read with a default adds a missing entry, and each change
 * rewrites the whole record. Tests that prepare stored text call Reopen before Instance(), so that
 * the object loads that text, and references obtained earlier are not used after a reopen.
 */
#include "data/store/gm_dictionary_data.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/log_capture.h"
#include "support/temp_store.h"

namespace zorvek {
namespace {

using zorvek::test::LogCapture;

class GMDictionaryDataTest : public ::testing::Test {
  protected:
    // The fallback text tells an absent record from one stored as empty text.
    std::string Stored() { return store.Store().GetString(GMDictionaryData::SaveDataKey, "<missing>"); }
    // Counts the writes of the dictionary record from here on.
    int CountSaves(const LogCapture& log) const {
        int saves = 0;
        for (const std::string& line : log.traceLines) {
            // The pattern includes the closing quote, so writes to "GMDictionaryData.corrupt" are
            // not counted. The capture must have tracing on.
            saves += line.find(R"("key":"GMDictionaryData")") != std::string::npos ? 1 : 0;
        }
        return saves;
    }
    test::TempStore store;
};

TEST_F(GMDictionaryDataTest, AFreshInstallAddsTheDefaultOnFirstRead) {
    GMDictionaryData& data = GMDictionaryData::Instance();
    // Getting the instance writes nothing; it is the read below that adds the default and saves
    // it.
    EXPECT_EQ(Stored(), "<missing>");
    EXPECT_EQ(data.GetInt("SoundSwitch", 1), 1);
    EXPECT_EQ(Stored(), R"({"mList":[{"mKey":"SoundSwitch","mValue":"1"}]})");
}

TEST_F(GMDictionaryDataTest, IntegerValuesSetAddAndSurviveARestart) {
    // The last argument chooses between replacing (false) and adding to the current value (true):
    // 2 is set here, then 3 is added, which gives the 5 read after the restart.
    GMDictionaryData::Instance().SetValue("DataVersion", 2, false);
    EXPECT_EQ(GMDictionaryData::Instance().GetInt("DataVersion", 1), 2);
    GMDictionaryData::Instance().SetValue("DataVersion", 3, true);

    store.Reopen();
    EXPECT_EQ(GMDictionaryData::Instance().GetInt("DataVersion", 1), 5);
    // Adding to a key that doesn't exist counts from zero, so the result is "4".
    GMDictionaryData::Instance().SetValue("Fresh", 4, true);
    EXPECT_EQ(GMDictionaryData::Instance().GetValue("Fresh", "x"), "4");
}

TEST_F(GMDictionaryDataTest, EntriesKeepFirstInsertionOrderAndEveryWriteSavesTheWholeStore) {
    GMDictionaryData& data = GMDictionaryData::Instance();
    LogCapture log{LogCapture::Trace::On};
    data.SetValue("A", std::string_view("1"));
    // A new key costs two saves and an existing one a single save: A makes 2, B brings it to 4,
    // and setting A again makes 5.
    EXPECT_EQ(CountSaves(log), 2);  // added, then set
    data.SetValue("B", 2.5f);
    data.SetValue("A", std::string_view("3"));
    EXPECT_EQ(CountSaves(log), 5);
    // Changing A leaves it in first place; the new value doesn't move it behind B.
    EXPECT_EQ(Stored(), R"({"mList":[{"mKey":"A","mValue":"3"},{"mKey":"B","mValue":"2.5"}]})");
    EXPECT_EQ(data.GetFloat("B", 0.0f), 2.5f);
    // The number is beyond the range of a 32-bit integer, so it must be kept in full both in the
    // result and in the stored text.
    EXPECT_EQ(data.GetLong("Big", 5'000'000'000), 5'000'000'000);
    EXPECT_EQ(data.GetValue("Big", ""), "5000000000");
}

TEST_F(GMDictionaryDataTest, ListsJoinWithCommas) {
    GMDictionaryData& data = GMDictionaryData::Instance();
    data.SetList("TaskKnob", {"a", "b"});
    EXPECT_EQ(data.GetValue("TaskKnob", "x"), "a,b");
    data.SetList("TaskKnob", {});
    // An empty list stores an empty value under an existing key, so the default "x" must not
    // appear.
    EXPECT_EQ(data.GetValue("TaskKnob", "x"), "");
}

TEST_F(GMDictionaryDataTest, AddingAKeyTwiceIsRefusedWithoutChangingAnything) {
    GMDictionaryData& data = GMDictionaryData::Instance();
    data.AddData(GMDictionary("K", "1"), true);
    const std::string before = Stored();
    // The refusal must come before any change: the entry count, the value and the stored text all
    // stay the same.
    EXPECT_THROW(data.AddData(GMDictionary("K", "2"), true), std::invalid_argument);
    EXPECT_EQ(data.Entries().size(), 1u);
    EXPECT_EQ(data.GetDictionary("K")->Value(), "1");
    EXPECT_EQ(Stored(), before);
    // Keys are case-sensitive.
    EXPECT_EQ(data.GetDictionary("k"), nullptr);
}

TEST_F(GMDictionaryDataTest, CleanAllDataEmptiesAndSaves) {
    GMDictionaryData& data = GMDictionaryData::Instance();
    data.SetValue("A", std::string_view("1"));
    data.CleanAllData();
    EXPECT_EQ(Stored(), R"({"mList":[]})");
    EXPECT_EQ(data.GetDictionary("A"), nullptr);
    EXPECT_EQ(data.GetValue("A", "d"), "d");
}

TEST_F(GMDictionaryDataTest, AStoredNumberThatDoesNotParseIsReportedAndLeftAsItIs) {
    store.Store().SetString(GMDictionaryData::SaveDataKey,
                            R"({"mList":[{"mKey":"SoundSwitch","mValue":"on"}]})");
    // The text was written behind the object's back, so a reopen is needed to make the next
    // Instance() load it.
    store.Reopen();
    GMDictionaryData& data = GMDictionaryData::Instance();
    EXPECT_THROW(data.GetInt("SoundSwitch", 1), std::invalid_argument);
    EXPECT_THROW(data.GetFloat("SoundSwitch", 1.0f), std::invalid_argument);
    EXPECT_THROW(data.GetLong("SoundSwitch", 1), std::invalid_argument);
    // Adding has to parse the old value first. That fails on "on", and the exception must leave
    // the entry untouched, as the next line checks.
    EXPECT_THROW(data.SetValue("SoundSwitch", 1, true), std::invalid_argument);
    EXPECT_EQ(data.GetValue("SoundSwitch", "1"), "on");
}

TEST_F(GMDictionaryDataTest, AnUnreadableStoreDoesNotStopTheFirstUse) {
    // The JSON breaks off in the middle of an entry. None of it may be used: the list starts empty
    // and the text is kept under the ".corrupt" key.
    const std::string broken = R"({"mList":[{"mKey":"SoundSwitch")";
    store.Store().SetString(GMDictionaryData::SaveDataKey, broken);
    store.Reopen();
    LogCapture log{LogCapture::Trace::On};

    GMDictionaryData& data = GMDictionaryData::Instance();
    EXPECT_TRUE(data.Entries().empty());
    EXPECT_EQ(store.Store().GetString("GMDictionaryData.corrupt"), broken);
    EXPECT_EQ(log.lines.size(), 1u);

    EXPECT_EQ(data.GetInt("MusicSwitch", 1), 1);
    EXPECT_EQ(Stored(), R"({"mList":[{"mKey":"MusicSwitch","mValue":"1"}]})");
    // Saving the new list must not overwrite the copy that was set aside.
    EXPECT_EQ(store.Store().GetString("GMDictionaryData.corrupt"), broken);
}

TEST_F(GMDictionaryDataTest, ARepeatedStoredKeyUsesItsFirstEntry) {
    store.Store().SetString(GMDictionaryData::SaveDataKey,
                            R"({"mList":[{"mKey":"A","mValue":"1"},{"mKey":"A","mValue":"2"}]})");
    store.Reopen();
    LogCapture log{LogCapture::Trace::On};
    GMDictionaryData& data = GMDictionaryData::Instance();
    EXPECT_EQ(data.GetInt("A", 0), 1);
    // The duplicate is reported once, and reading the value adds no further line.
    EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace
}  // namespace zorvek
