// Asset paths of every asset kind, one folder per kind under "Assets/GameMain".
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/gm_load_type.h"

namespace zorvek {

class AssetUtility {
  public:
    static std::string GetConfigAsset(std::string_view assetName, GMLoadType loadType);
    static std::string GetDataTableAsset(std::string_view assetName, GMLoadType loadType);
    // language is the localization module's current language name, e.g. "ChineseSimplified".
    static std::string GetDictionaryAsset(std::string_view language, std::string_view assetName,
                                          GMLoadType loadType);
    static std::string GetFontAsset(std::string_view assetName);
    static std::string GetSceneAsset(std::string_view assetName);
    static std::string GetMusicAsset(std::string_view assetName);
    static std::string GetSoundAsset(std::string_view assetName);
    static std::string GetEntityAsset(std::string_view assetName);
    static std::string GetUIFormAsset(std::string_view assetName);
    static std::string GetUISpriteAsset(std::string_view assetName);
    static std::string GetUIAsset(std::string_view assetName);
    static std::string GetMaterialAsset(std::string_view assetName);
    static std::string GetUIMaterialAsset(std::string_view assetName);
    static std::string GetTextureAsset(std::string_view assetName);
    static std::string GetAtlasAsset(std::string_view assetName);
    static std::string GetMapAsset(std::string_view assetName);

    // Development aid: the file names (no folders) under assetsRoot/GameMain/path and all its
    // subfolders, sorted, ".meta" files left out; empty when the folder does not exist. assetsRoot is
    // the folder that the "Assets" of asset paths stands for. Logs how many files were found.
    static std::vector<std::string> GetFiles(const std::filesystem::path& assetsRoot, std::string_view path);
};

}  // namespace zorvek
