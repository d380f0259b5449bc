/*
 * Compares the asset paths the game builds from short names with literal paths, and checks the
 * file listing that works on the same folders. The path test is a table, so a changed folder or
 * extension shows up as one failed row. The listing test builds a small tree in a temporary
 * folder, lists one subfolder of it and checks both the names returned and the line logged.
 */
#include "data/tables/asset_utility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace zorvek {
namespace {

TEST(AssetUtilityTest, EveryAssetKindHasItsFolderAndFileKind) {
    struct Case {
        std::string path;
        std::string_view expected;
    };
    const Case cases[] = {
        {AssetUtility::GetConfigAsset("Build", GMLoadType::Text), "Assets/GameMain/Configs/Build.txt"},
        {AssetUtility::GetConfigAsset("Build", GMLoadType::OnlyTextInEditor),
         "Assets/GameMain/Configs/Build.bytes"},
        {AssetUtility::GetDataTableAsset("Sound", GMLoadType::Text),
         "Assets/GameMain/GMResources/DataTables/Txt/Sound.txt"},
        {AssetUtility::GetDataTableAsset("Sound", GMLoadType::Stream),
         "Assets/GameMain/GMResources/DataTables/Bytes/Sound.bytes"},
        {AssetUtility::GetDictionaryAsset("English", "Default", GMLoadType::Text),
         "Assets/GameMain/Localization/English/Dictionaries/Default.xml"},
        {AssetUtility::GetDictionaryAsset("Korean", "Default", GMLoadType::Bytes),
         "Assets/GameMain/Localization/Korean/Dictionaries/Default.bytes"},
        {AssetUtility::GetFontAsset("Main"), "Assets/GameMain/GMResources/Fonts/Main.ttf"},
        {AssetUtility::GetSceneAsset("Main"), "Assets/GameMain/GMResources/Scenes/Main.json"},
        {AssetUtility::GetMusicAsset("BGM"), "Assets/GameMain/GMResources/Music/BGM.ogg"},
        {AssetUtility::GetSoundAsset("BGM"), "Assets/GameMain/GMResources/Sounds/BGM.ogg"},
        {AssetUtility::GetEntityAsset("Guide"), "Assets/GameMain/GMResources/Entities/Guide.json"},
        {AssetUtility::GetUIFormAsset("BattleLayer"),
         "Assets/GameMain/GMResources/UI/UIForms/BattleLayer.json"},
        {AssetUtility::GetUISpriteAsset("icon"), "Assets/GameMain/GMResources/UI/Sprites/icon.png"},
        {AssetUtility::GetUIAsset("bg"), "Assets/GameMain/GMResources/UI/bg.png"},
        {AssetUtility::GetMaterialAsset("Glow"), "Assets/GameMain/GMResources/Materials/Glow.mat"},
        {AssetUtility::GetUIMaterialAsset("Gray"), "Assets/GameMain/GMResources/UI/Materials/Gray.mat"},
        {AssetUtility::GetTextureAsset("noise"), "Assets/GameMain/GMResources/Textures/noise.png"},
        {AssetUtility::GetAtlasAsset("Common"), "Assets/GameMain/GMResources/UI/Atlas/Common.spriteatlas"},
        {AssetUtility::GetMapAsset("Level1"), "Assets/GameMain/GMResources/SerializeData/Map/Level1.asset"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.path, c.expected);
}

// The folder name is looked up below GameMain, so Other/c.png stays out. Names come back without
// their directories and sorted: a.png from Deep/Deeper stands before b.png.
TEST(AssetUtilityTest, GetFilesListsNamesBelowTheFolderWithoutMetaFiles) {
    const test::TempDir root;
    root.Write("GameMain/UI/b.png", "b");
    root.Write("GameMain/UI/b.png.meta", "m");
    root.Write("GameMain/UI/Deep/Deeper/a.png", "a");
    root.Write("GameMain/Other/c.png", "c");
    test::LogCapture log;
    EXPECT_EQ(AssetUtility::GetFiles(root.Path(), "UI"), (std::vector<std::string>{"a.png", "b.png"}));
    // The logged count includes .meta files: b.png, b.png.meta and a.png make 3, though two names
    // are returned. It is checked before the next call so that lines from that call can not change
    // it.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.lines[0].starts_with("info:Found 3 files in ")) << log.lines[0];
    EXPECT_TRUE(AssetUtility::GetFiles(root.Path(), "Missing").empty());
}

}  // namespace
}  // namespace zorvek
