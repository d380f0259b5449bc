// A fresh directory under the system's temp folder, removed with everything in it at the end.
#pragma once

#include <filesystem>
#include <string>

namespace gameserver {

class TempDirectory {
  public:
    TempDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zorvek-server-XXXXXX").string();
        m_Path = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    }
    ~TempDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    std::string File(const std::string& name) const {
        return (std::filesystem::path(m_Path) / name).string();
    }

  private:
    std::filesystem::path m_Path;
};

}  // namespace gameserver
