/*
 * Builds asset paths purely from text, without checking that the asset exists; only GetFiles
 * touches the disk. Configs and dictionaries have folders of their own, while the other kinds go
 * through Resource, which puts them under one common root.
 */
#include "data/tables/asset_utility.h"

#include <fmt/format.h>

#include <algorithm>
#include <system_error>

#include "engine/log.h"

namespace zorvek {

namespace {

constexpr std::string_view kResources = "Assets/GameMain/GMResources/";

// Adds no slash or dot itself, so folder must end with "/" and extension must start with ".". For
// example, "Fonts/", "Main" and ".ttf" give "Assets/GameMain/GMResources/Fonts/Main.ttf".
std::string Resource(std::string_view folder, std::string_view assetName, std::string_view extension) {
    std::string path(kResources);
    path += folder;
    path += assetName;
    path += extension;
    return path;
}

// Returns the extension without a dot, unlike those passed to Resource, because the callers'
// format strings supply it. Every load type other than Text gets "bytes".
std::string_view TextOr(GMLoadType loadType, std::string_view textExtension) {
    return loadType == GMLoadType::Text ? textExtension : std::string_view("bytes");
}

}  // namespace

std::string AssetUtility::GetConfigAsset(std::string_view assetName, GMLoadType loadType) {
    return fmt::format("Assets/GameMain/Configs/{0}.{1}", assetName, TextOr(loadType, "txt"));
}

// The load type picks the folder as well as the extension: "Level" becomes
// "DataTables/Txt/Level.txt" or "DataTables/Bytes/Level.bytes" under the resource root.
std::string AssetUtility::GetDataTableAsset(std::string_view assetName, GMLoadType loadType) {
    return loadType == GMLoadType::Text ? Resource("DataTables/Txt/", assetName, ".txt")
                                        : Resource("DataTables/Bytes/", assetName, ".bytes");
}

// As text, language "English" and asset "Default" give
// "Assets/GameMain/Localization/English/Dictionaries/Default.xml".
std::string AssetUtility::GetDictionaryAsset(std::string_view language, std::string_view assetName,
                                             GMLoadType loadType) {
    return fmt::format("Assets/GameMain/Localization/{0}/Dictionaries/{1}.{2}", language, assetName,
                       TextOr(loadType, "xml"));
}

std::string AssetUtility::GetFontAsset(std::string_view assetName) {
    return Resource("Fonts/", assetName, ".ttf");
}

std::string AssetUtility::GetSceneAsset(std::string_view assetName) {
    return Resource("Scenes/", assetName, ".json");
}

std::string AssetUtility::GetMusicAsset(std::string_view assetName) {
    return Resource("Music/", assetName, ".ogg");
}

std::string AssetUtility::GetSoundAsset(std::string_view assetName) {
    return Resource("Sounds/", assetName, ".ogg");
}

std::string AssetUtility::GetEntityAsset(std::string_view assetName) {
    return Resource("Entities/", assetName, ".json");
}

std::string AssetUtility::GetUIFormAsset(std::string_view assetName) {
    return Resource("UI/UIForms/", assetName, ".json");
}

std::string AssetUtility::GetUISpriteAsset(std::string_view assetName) {
    return Resource("UI/Sprites/", assetName, ".png");
}

// Starts at the UI folder itself, so assetName has to carry any subfolder: "Sprites/Icon" gives
// the same path as GetUISpriteAsset("Icon").
std::string AssetUtility::GetUIAsset(std::string_view assetName) {
    return Resource("UI/", assetName, ".png");
}

std::string AssetUtility::GetMaterialAsset(std::string_view assetName) {
    return Resource("Materials/", assetName, ".mat");
}

std::string AssetUtility::GetUIMaterialAsset(std::string_view assetName) {
    return Resource("UI/Materials/", assetName, ".mat");
}

std::string AssetUtility::GetTextureAsset(std::string_view assetName) {
    return Resource("Textures/", assetName, ".png");
}

std::string AssetUtility::GetAtlasAsset(std::string_view assetName) {
    return Resource("UI/Atlas/", assetName, ".spriteatlas");
}

std::string AssetUtility::GetMapAsset(std::string_view assetName) {
    return Resource("SerializeData/Map/", assetName, ".asset");
}

std::vector<std::string> AssetUtility::GetFiles(const std::filesystem::path& assetsRoot,
                                                std::string_view path) {
    std::vector<std::string> names;
    std::size_t found = 0;
    std::error_code error;
    const std::filesystem::path folder = assetsRoot / "GameMain" / path;
    // With the error_code overloads a missing folder sets error instead of throwing, and the loop
    // never runs. An error during the walk ends it, and the names gathered so far are still
    // returned.
    for (auto entry = std::filesystem::recursive_directory_iterator(folder, error);
         !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
        // Kept apart from error so that an entry whose status cannot be read is skipped without
        // ending the walk.
        std::error_code statusError;
        if (!entry->is_regular_file(statusError)) continue;
        // Counts ".meta" files too, so the logged number can exceed the size of the result:
        // "a.png" with "a.png.meta" logs 2 and returns one name.
        ++found;
        std::string name = entry->path().filename().string();
        if (!name.ends_with(".meta")) names.push_back(std::move(name));
    }
    engine::Log::Info("Found {0} files in '{1}'.", found, folder.string());
    // Directory iteration has no specified order; sorting makes the result repeatable. Equal names
    // from different subfolders all stay.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace zorvek
