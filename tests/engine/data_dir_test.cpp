/*
 * Checks how the engine chooses its data directory: an explicitly set path wins, otherwise the
 * environment decides, XDG_DATA_HOME before HOME. The tests change process-wide state, so the
 * environment is restored by a scope guard.
 */
#include "engine/data_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "support/temp_dir.h"

namespace {

// Sets or clears an environment variable for one scope.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : mName(name) {
        if (const char* old = getenv(name)) {
            // Copied into a string, since the pointer from getenv may be invalidated by the setenv
            // or unsetenv below.
            mOld = old;
        }
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // An empty optional means the variable did not exist, which differs from one set to an
        // empty string.
        if (mOld) {
            setenv(mName, mOld->c_str(), 1);
        } else {
            unsetenv(mName);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* mName;
    std::optional<std::string> mOld;
};

TEST(DataDirTest, TheDefaultFollowsXdgThenHome) {
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
        ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(engine::DataDir::Default(), std::filesystem::path("/xdg/data/zorvek"));
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(engine::DataDir::Default(), std::filesystem::path("/home/player/.local/share/zorvek"));
    }
}

TEST(DataDirTest, AChosenDirectoryIsUsedAndCreated) {
    zorvek::test::TempDir dir;
    const std::filesystem::path chosen = dir.Path() / "a" / "b";
    engine::DataDir::Set(chosen);
    EXPECT_EQ(engine::DataDir::Path(), chosen);
    EXPECT_TRUE(std::filesystem::is_directory(chosen));

    ScopedEnv xdg("XDG_DATA_HOME", (dir.Path() / "xdg").c_str());
    // An empty path drops the chosen directory, so Path falls back to the default under the XDG
    // variable set just above.
    engine::DataDir::Set({});
    EXPECT_EQ(engine::DataDir::Path(), dir.Path() / "xdg" / "zorvek");
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "xdg" / "zorvek"));
}

}  // namespace
