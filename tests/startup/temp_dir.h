// Test helper: a fresh directory, removed with everything in it when the object goes.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace zorvek::test {

// The directory name joins the process id with the running test's suite and name, so tests running
// in parallel processes do not meet in one directory. Two objects made in the same test get the
// same path, and the second empties what the first one wrote.
class TempDir {
  public:
    TempDir() {
        // This is null outside a running test, so the object must be created inside a test or its
        // fixture.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_Path =
            std::filesystem::temp_directory_path() / ("zorvek-startup-" + std::to_string(::getpid()) + "-" +
                                                      test->test_suite_name() + "-" + test->name());
        // Clears leftovers of an earlier run that had the same process id.
        std::filesystem::remove_all(m_Path);
        std::filesystem::create_directories(m_Path);
    }
    ~TempDir() {
        // The overload taking an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }

    // Writes the file (parents created) and returns its path.
    std::filesystem::path Write(const std::filesystem::path& relative, std::string_view content) const {
        const std::filesystem::path file = m_Path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }

  private:
    std::filesystem::path m_Path;
};

}  // namespace zorvek::test
