// Test helper: a fresh directory under the system temp folder, removed with everything in it at the end.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace zorvek::test {

class TempDir {
  public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zorvek-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            m_Path = pattern;
        } else {
            ADD_FAILURE() << "Can not make a temporary directory from " << pattern;
        }
    }
    ~TempDir() {
        std::error_code ignored;
        if (!m_Path.empty()) std::filesystem::remove_all(m_Path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }
    // The path of `name` inside the directory.
    std::string File(const std::string& name) const { return (m_Path / name).string(); }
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
