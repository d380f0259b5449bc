// A fresh directory under the system temp folder, removed with everything in it at the end.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace zorvek_test {

class RuntimeTempDir {
  public:
    RuntimeTempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zorvek-rt-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            mPath = pattern;
        }
    }
    ~RuntimeTempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }
    RuntimeTempDir(const RuntimeTempDir&) = delete;
    RuntimeTempDir& operator=(const RuntimeTempDir&) = delete;

    const std::filesystem::path& Path() const { return mPath; }
    std::string File(const std::string& name) const { return (mPath / name).string(); }

  private:
    std::filesystem::path mPath;
};

}  // namespace zorvek_test
