/*
 * Exercises the one-per-type data objects: Instance() loads an object from the store key given by
 * name() and registers it with DataManager, and GamePlayerData saves the registered objects when
 * the application pauses or loses focus. The objects outlive a single test, so the fixture resets
 * both types after each one.
 */
#include "data/store/data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/store/data_manager.h"
#include "data/store/game_player_data.h"
#include "engine/node.h"
#include "support/log_capture.h"
#include "support/temp_store.h"

namespace zorvek {
namespace {

using zorvek::test::LogCapture;

class ChapterData : public Data<ChapterData> {
  public:
    std::string name() const override { return "OpenChapter"; }
    int mChapter = 1;
    std::vector<int> mStars;
    ZV_JSON_RECORD(ChapterData, mChapter, mStars)

  private:
    // Lets the base class template reach the private constructor when it creates the instance.
    friend class Data<ChapterData>;
    ChapterData() = default;
};

class TaskData : public Data<TaskData> {
  public:
    std::string name() const override { return "Task"; }
    std::string mDone;
    ZV_JSON_RECORD(TaskData, mDone)
};

class DataTest : public ::testing::Test {
  protected:
    // Without the resets, the next test would get the old objects with their changed members
    // instead of loading from its own store. This runs before the fixture's members are destroyed,
    // so the store still exists while Instance() loads a type that the test never used.
    void TearDown() override {
        ChapterData::Instance()->Reset();
        TaskData::Instance()->Reset();
    }
    test::TempStore store;
};

TEST_F(DataTest, InstanceLoadsOnceFromItsKeyAndRegistersForSaving) {
    store.Store().SetString("OpenChapter", R"({"mChapter":4,"mStars":[3]})");
    const auto chapter = ChapterData::Instance();
    EXPECT_EQ(chapter->mChapter, 4);
    EXPECT_EQ(chapter->mStars, std::vector<int>{3});
    EXPECT_EQ(ChapterData::Instance(), chapter);
    const auto& datas = DataManager::Instance().datas();
    // The second Instance() call above must not register the object again.
    EXPECT_EQ(std::count(datas.begin(), datas.end(), chapter), 1);

    chapter->mChapter = 5;
    chapter->Save();
    EXPECT_EQ(store.Store().GetString("OpenChapter"), R"({"mChapter":5,"mStars":[3]})");
}

TEST_F(DataTest, ResetForgetsTheInstanceSoTheNextOneReloads) {
    auto chapter = ChapterData::Instance();
    chapter->mChapter = 9;
    chapter->Reset();
    // Reset also takes the object off the manager's list, so a later save of all data can't write
    // the forgotten values.
    EXPECT_TRUE(DataManager::Instance().datas().empty());
    const auto reloaded = ChapterData::Instance();
    EXPECT_NE(reloaded, chapter);
    // The 9 was never saved, so the reload finds no key and starts from the initial value 1.
    EXPECT_EQ(reloaded->mChapter, 1);
}

TEST_F(DataTest, AnUnreadableStoredTextGivesAFreshObjectAndIsKeptAside) {
    store.Store().SetString("OpenChapter", "{oops");
    LogCapture log{LogCapture::Trace::On};
    EXPECT_EQ(ChapterData::Instance()->mChapter, 1);
    EXPECT_EQ(store.Store().GetString("OpenChapter.corrupt"), "{oops");
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(DataTest, GoingToTheBackgroundOrLosingFocusSavesEveryRegisteredData) {
    // TaskData is touched first and so registered first, which fixes the order of the trace lines
    // checked below.
    TaskData::Instance()->mDone = "a";
    ChapterData::Instance()->mChapter = 2;
    engine::Node root("GameEntry");
    GamePlayerData& saver = root.AddComponent<GamePlayerData>();

    // These two calls mean a return to the foreground, which must not write anything.
    saver.OnApplicationPause(false);
    saver.OnApplicationFocus(true);
    EXPECT_FALSE(store.Store().HasKey("Task"));

    LogCapture log{LogCapture::Trace::On};
    saver.OnApplicationPause(true);
    EXPECT_EQ(store.Store().GetString("Task"), R"({"mDone":"a"})");
    EXPECT_EQ(store.Store().GetString("OpenChapter"), R"({"mChapter":2,"mStars":[]})");
    ASSERT_EQ(log.traceLines.size(), 2u);
    EXPECT_NE(log.traceLines[0].find(R"("key":"Task")"), std::string::npos);  // registration order

    // A new value tells the save on losing focus apart from the earlier one on pausing.
    TaskData::Instance()->mDone = "b";
    saver.OnApplicationFocus(false);
    EXPECT_EQ(store.Store().GetString("Task"), R"({"mDone":"b"})");
}

}  // namespace
}  // namespace zorvek
