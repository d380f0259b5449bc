/*
 * Builds paths from a folder and a checked name, then appends to, reads or removes that file. The
 * application data path is shared static state: PathURL reads it on each call, but filepath is
 * built in InitData, so the path must be set before the first Instance().
 */
#include "data/store/files_data_manager.h"

#include <fmt/format.h>

#include <cerrno>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "engine/data_dir.h"
#include "util/gm_debug.h"

namespace zorvek {
namespace {

std::string& ApplicationDataPath() {
    static std::string path;
    return path;
}

}  // namespace

void FilesDataManager::SetApplicationDataPath(std::string path) {
    ApplicationDataPath() = std::move(path);
}

std::string FilesDataManager::PathURL() {
    return "jar:file://" + ApplicationDataPath() + "!/assets/";
}

void FilesDataManager::InitData() {
    filepath = "jar:file://" + ApplicationDataPath() + "!/assets//my.xml";
}

std::filesystem::path FilesDataManager::FileIn(std::string_view path, std::string_view name) {
    // A "/" is refused anywhere in the name and so is "..", even inside a plain name such as
    // "a..b.txt".
    if (name.find('/') != std::string_view::npos || name.find("..") != std::string_view::npos ||
        name.find('\0') != std::string_view::npos) {
        throw std::invalid_argument(fmt::format("The file name '{}' may not leave its folder.", name));
    }
    return std::filesystem::path(path) / name;
}

void FilesDataManager::CreateFile(std::string_view path, std::string_view name, std::string_view info) {
    GMDebug::Log(path);
    const std::filesystem::path file = FileIn(path, name);
    // Binary mode keeps the line end a single '\n' on platforms that would otherwise write "\r\n".
    std::ofstream out(file, std::ios::out | std::ios::app | std::ios::binary);
    if (!out.is_open()) {
        throw std::system_error(errno, std::generic_category(), "Can not open '" + file.string() + "'");
    }
    out << info << '\n';
    // Flushing here brings a failed buffered write to light while it can still be thrown; the
    // stream's destructor would drop it silently.
    if (!out.flush()) {
        throw std::system_error(errno, std::generic_category(), "Can not write '" + file.string() + "'");
    }
}

void FilesDataManager::CreateFile(std::string_view name, std::string_view info) {
    CreateFile(engine::DataDir::Path().string(), name, info);
}

std::optional<std::vector<std::string>> FilesDataManager::LoadFile(std::string_view path,
                                                                   std::string_view name) {
    std::ifstream in(FileIn(path, name));
    if (!in.is_open()) {
        return std::nullopt;
    }
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        // The text "a\r\nb\n" gives "a" and "b": getline drops the "\n" and this drops the "\r".
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

void FilesDataManager::DeleteFile(std::string_view path, std::string_view name) {
    std::filesystem::remove(FileIn(path, name));
}

}  // namespace zorvek
