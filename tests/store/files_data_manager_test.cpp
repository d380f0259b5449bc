/*
 * Tests line-based text files addressed by a folder and a plain file name: creating appends a
 * line, loading returns the lines, deleting removes the file. The fixture supplies a temporary
 * folder and captures the log. File names are checked in all three operations, so that a name
 * can't point outside its folder.
 */
#include "data/store/files_data_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/data_dir.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace zorvek {
namespace {

using zorvek::test::LogCapture;

using Lines = std::vector<std::string>;

class FilesDataManagerTest : public ::testing::Test {
  protected:
    std::string Folder() const { return dir.Path().string(); }
    FilesDataManager& files = FilesDataManager::Instance();
    zorvek::test::TempDir dir;
    LogCapture log;
};

TEST_F(FilesDataManagerTest, CreateAppendsLinesThatLoadReadsBackInOrder) {
    files.CreateFile(Folder(), "log.txt", "first");
    files.CreateFile(Folder(), "log.txt", "second line");
    // Each call logs the folder only, not the file name or the content.
    EXPECT_EQ(log.lines, (Lines{"info:[Zorvek] " + Folder(), "info:[Zorvek] " + Folder()}));
    EXPECT_EQ(files.LoadFile(Folder(), "log.txt"), (Lines{"first", "second line"}));

    // Binary mode keeps the \r\n bytes unchanged on every platform. Loading must drop the \r, and
    // the final line break must not produce an empty third line.
    std::ofstream(dir.Path() / "crlf.txt", std::ios::binary) << "a\r\nb\r\n";
    EXPECT_EQ(files.LoadFile(Folder(), "crlf.txt"), (Lines{"a", "b"}));
}

TEST_F(FilesDataManagerTest, LoadOfAFileThatCanNotBeOpenedGivesNone) {
    EXPECT_EQ(files.LoadFile(Folder(), "absent.txt"), std::nullopt);
    EXPECT_EQ(files.LoadFile(Folder() + "/no-such-folder", "a.txt"), std::nullopt);
}

TEST_F(FilesDataManagerTest, DeleteRemovesTheFileAndWriteErrorsPassOn) {
    files.CreateFile(Folder(), "gone.txt", "x");
    files.DeleteFile(Folder(), "gone.txt");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "gone.txt"));
    // Deleting a file that is already gone is not an error.
    EXPECT_NO_THROW(files.DeleteFile(Folder(), "gone.txt"));
    // The folder is not created on demand, so opening the file fails and the error reaches the
    // caller.
    EXPECT_THROW(files.CreateFile(Folder() + "/no-such-folder", "a.txt", "x"), std::system_error);
}

TEST_F(FilesDataManagerTest, NamesThatCouldLeaveTheFolderAreRefused) {
    // Working one level down means that "../escape.txt" would land inside the temporary directory,
    // where the last check can look for it.
    std::filesystem::create_directories(dir.Path() / "inner");
    const std::string inner = (dir.Path() / "inner").string();
    // The explicit length 3 keeps the embedded null character; built from the literal alone, the
    // string would end after "a" and be a valid name.
    for (const std::string& name : std::vector<std::string>{"../escape.txt", "..", "sub/a.txt", "/etc/passwd",
                                                            std::string("a\0b", 3)}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(files.CreateFile(inner, name, "x"), std::invalid_argument);
        EXPECT_THROW(files.LoadFile(inner, name), std::invalid_argument);
        EXPECT_THROW(files.DeleteFile(inner, name), std::invalid_argument);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "escape.txt"));
}

TEST_F(FilesDataManagerTest, TheShortCreateWritesIntoThePlayersDataDirectory) {
    engine::DataDir::Set(dir.Path());
    files.CreateFile("notes.txt", "hello");
    // The data directory is process-wide, so it is put back before the temporary folder
    // disappears.
    engine::DataDir::Set({});
    EXPECT_EQ(files.LoadFile(Folder(), "notes.txt"), Lines{"hello"});
}

TEST(FilesDataManagerPaths, UrlsAreBuiltFromTheApplicationDataPath) {
    FilesDataManager::SetApplicationDataPath("/data/app");
    // The third slash after "file:" is the leading slash of the path itself.
    EXPECT_EQ(FilesDataManager::PathURL(), "jar:file:///data/app!/assets/");
}

}  // namespace
}  // namespace zorvek
