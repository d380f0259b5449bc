// Small text files in a folder: append a line, read all lines, delete.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/zv_instance.h"

namespace zorvek {

// A file is always `name` inside `path`: a name holding "/", ".." or a NUL character could
// reach outside the folder and throws std::invalid_argument instead.
class FilesDataManager : public ZVInstance<FilesDataManager> {
  public:
    // The application's data path; the app sets it at start. PathURL and filepath derive from it.
    static void SetApplicationDataPath(std::string path);
    // "jar:file://" + data path + "!/assets/".
    static std::string PathURL();

    // "jar:file://" + data path + "!/assets//my.xml", taken when the instance is made.
    std::string filepath;

    void InitData() override;

    // Logs path, then appends info and a line end to the file, creating it when missing.
    // Failing to write throws std::system_error.
    void CreateFile(std::string_view path, std::string_view name, std::string_view info);
    // The same in the player's data directory.
    void CreateFile(std::string_view name, std::string_view info);
    // Every line of the file without its line end, or none when it can not be opened.
    std::optional<std::vector<std::string>> LoadFile(std::string_view path, std::string_view name);
    // Removes the file; a missing file is no error, any other failure throws std::filesystem_error.
    void DeleteFile(std::string_view path, std::string_view name);

  private:
    friend class ZVInstance<FilesDataManager>;
    FilesDataManager() = default;

    static std::filesystem::path FileIn(std::string_view path, std::string_view name);
};

}  // namespace zorvek
