/*
 * Checks a key-value store kept in one file: what it returns for values of different kinds, what
 * survives reopening or a killed process, and what it logs and traces. The fixture supplies a
 * temporary folder, and two stores opened one after the other on StorePath() see the same data.
 * The trace sink, the log handler, the data directory and the shared store are process-wide, so a
 * redirect made by one test has to be undone before the next.
 */
#include "engine/kv_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/data_dir.h"
#include "engine/log.h"
#include "engine/trace.h"
#include "support/temp_dir.h"

namespace {

using engine::KvStore;

class KvStoreTest : public ::testing::Test {
  protected:
    std::string StorePath() const { return dir.File("store.db"); }
    zorvek::test::TempDir dir;
};

TEST_F(KvStoreTest, ValuesKeepTheirKindAndOtherKindsReadAsTheDefault) {
    KvStore store(StorePath());
    ASSERT_TRUE(store.IsOpen());
    EXPECT_TRUE(store.SetString("UserData", R"({"mNickName":"小明"})"));
    EXPECT_TRUE(store.SetInt("DataVersion", -7));
    EXPECT_TRUE(store.SetFloat("Volume", 0.1f));

    EXPECT_EQ(store.GetString("UserData"), R"({"mNickName":"小明"})");
    EXPECT_EQ(store.GetInt("DataVersion", 1), -7);
    EXPECT_EQ(store.GetFloat("Volume", 1.0f), 0.1f);

    // Values are not converted between kinds: a number does not read as text or as a float, it
    // gives the caller's default.
    EXPECT_EQ(store.GetInt("UserData", 42), 42);
    EXPECT_EQ(store.GetString("DataVersion", "none"), "none");
    EXPECT_EQ(store.GetFloat("DataVersion", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("Missing", "fallback"), "fallback");
    EXPECT_FALSE(store.HasKey("Missing"));

    // A set replaces the value whatever kind it had.
    EXPECT_TRUE(store.SetString("DataVersion", "3"));
    EXPECT_EQ(store.GetInt("DataVersion", 1), 1);
    EXPECT_EQ(store.GetString("DataVersion"), "3");
}

TEST_F(KvStoreTest, KeysAndTextsAreStoredExactlyEvenWhenTheyLookLikeSql) {
    KvStore store(StorePath());
    // Pasted into a statement, this key would close it and delete the rows; the value under "keep"
    // shows whether that happened.
    const std::string hostileKey = "x'); DELETE FROM kv; --";
    // The length is given because construction from the plain literal would stop at the zero byte
    // and keep just "a".
    const std::string binaryText("a\0b\"c", 5);
    ASSERT_TRUE(store.SetString("keep", "kept"));
    ASSERT_TRUE(store.SetString(hostileKey, binaryText));
    ASSERT_TRUE(store.SetString("", "empty key"));
    // This view has a null data pointer, yet it must be stored as an empty text and not count as a
    // missing value.
    ASSERT_TRUE(store.SetString("empty text", std::string_view{}));
    EXPECT_EQ(store.GetString(hostileKey), binaryText);
    EXPECT_EQ(store.GetString("empty text", "default"), "");
    EXPECT_EQ(store.GetString(""), "empty key");
    EXPECT_EQ(store.GetString("keep"), "kept");
}

TEST_F(KvStoreTest, DeletingAndReopening) {
    {
        KvStore store(StorePath());
        store.SetString("a", "1");
        store.SetInt("b", 2);
        store.SetInt("c", 3);
        EXPECT_TRUE(store.DeleteKey("a"));
        EXPECT_TRUE(store.DeleteKey("never there"));
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_TRUE(store.Save());
    }
    KvStore reopened(StorePath());
    EXPECT_FALSE(reopened.HasKey("a"));
    EXPECT_EQ(reopened.GetInt("b"), 2);
    EXPECT_TRUE(reopened.DeleteAll());
    EXPECT_FALSE(reopened.HasKey("b"));
    EXPECT_FALSE(reopened.HasKey("c"));
}

TEST_F(KvStoreTest, EverySetWritesAStoreTraceLineWithTheValueText) {
    std::vector<std::string> lines;
    engine::Trace::SetFrame(4);
    engine::Trace::OpenSink([&lines](const std::string& line) { lines.push_back(line); });
    KvStore store(StorePath());
    store.SetString("UserData", R"({"mLevel":1})");
    store.SetInt("Level", 12);
    store.SetFloat("Volume", 0.1f);
    // Adds no line: the three expected ones come from the sets.
    store.DeleteKey("Level");
    // The sink refers to the local vector, so it has to be closed before the vector goes away.
    engine::Trace::Close();
    EXPECT_EQ(lines, (std::vector<std::string>{
                         R"({"frame":4,"kind":"store","key":"UserData","value":"{\"mLevel\":1}"})",
                         R"({"frame":4,"kind":"store","key":"Level","value":"12"})",
                         R"({"frame":4,"kind":"store","key":"Volume","value":"0.1"})",
                     }));
}

TEST_F(KvStoreTest, ASetSurvivesTheProcessBeingKilled) {
    int ready[2] = {-1, -1};
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        KvStore store(StorePath());
        // The answer is sent after both sets have returned, and the process then waits without
        // closing the store, so whatever the parent finds was saved by the sets themselves.
        const bool saved = store.SetString("UserData", R"({"mMoney":30})") && store.SetInt("Level", 9);
        const char answer = saved ? '1' : '0';
        if (write(ready[1], &answer, 1) != 1) {
            _exit(3);
        }
        for (;;) {
            pause();
        }
    }
    // With this end closed here, read returns 0 if the child dies early; otherwise it would wait
    // forever.
    close(ready[1]);
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(answer, '1');

    KvStore reopened(StorePath());
    EXPECT_EQ(reopened.GetString("UserData"), R"({"mMoney":30})");
    EXPECT_EQ(reopened.GetInt("Level"), 9);
}

TEST_F(KvStoreTest, AStoreThatCanNotOpenActsEmptyAndSaysWhy) {
    std::vector<std::string> errors;
    const engine::LogHandler previous =
        engine::Log::SetHandler([&errors](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Error) {
                errors.emplace_back(text);
            }
        });
    KvStore store(dir.File("missing/folder/store.db"));
    // Restored right after construction, since the handler refers to a local vector; the captured
    // error is thus known to come from opening the store.
    engine::Log::SetHandler(previous);
    EXPECT_FALSE(store.IsOpen());
    EXPECT_FALSE(store.SetInt("a", 1));
    EXPECT_EQ(store.GetInt("a", 5), 5);
    EXPECT_FALSE(store.HasKey("a"));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("missing/folder/store.db"), std::string::npos);
}

TEST_F(KvStoreTest, TheSharedStoreLivesInTheDataDirectory) {
    engine::DataDir::Set(dir.Path() / "player");
    // Drops a shared store left from earlier, so the next Shared() call opens one in the directory
    // just set.
    KvStore::SetShared(nullptr);
    KvStore::Shared().SetString("k", "v");
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "player" / "store.db"));

    KvStore::SetShared(std::make_unique<KvStore>(":memory:"));
    EXPECT_FALSE(KvStore::Shared().HasKey("k"));
    KvStore::SetShared(nullptr);
    // Removing the in-memory store makes Shared() go back to the file, where "k" is still present.
    EXPECT_EQ(KvStore::Shared().GetString("k"), "v");
    KvStore::SetShared(nullptr);
    engine::DataDir::Set({});
}

}  // namespace
