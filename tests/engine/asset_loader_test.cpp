/*
 * Checks asset loading in both forms: queued requests that report through callbacks during Update,
 * and LoadNow, which returns its result at once. The fixture writes small files below two
 * temporary roots and records callbacks as outcomes in the order they arrive. Asset paths begin
 * with "Assets/", while the roots hold what comes after that prefix. Later tests cover the texture
 * and template caches and the border files beside pictures.
 */
#include "engine/asset_loader.h"

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/components/image.h"
#include "engine/image_codec.h"
#include "engine/log.h"
#include "support/temp_dir.h"

namespace {

using engine::Asset;
using engine::AssetLoader;
using engine::AssetLoadStatus;
using engine::AssetType;

// One shape for both callbacks: a success leaves the error empty, a failure leaves the asset at
// its default.
struct Outcome {
    std::string name;
    Asset asset;
    AssetLoadStatus status = AssetLoadStatus::Ok;
    std::string error;
    std::any userData;
};

// Two search roots, the first one preferred.
class AssetRoots : public ::testing::Test {
  protected:
    AssetRoots() {
        // zorvek.json is written to both roots below with different contents, so reading it shows
        // which root wins. Sound.bytes exists in the second root alone and tests the fallback.
        loader.SetSearchRoots({source.Path(), build.Path()});
        Write(source, "GameMain/Configs/zorvek.json", R"({"a":1})");
        Write(build, "GameMain/Configs/zorvek.json", "shadowed");
        // The length is given because the zero byte in the middle would otherwise end the text
        // after one byte.
        Write(build, "GameMain/GMResources/DataTables/Bytes/Sound.bytes", std::string("\x01\x00\x02", 3));
        // Two RGBA pixels in one row, 2 x 1 x 4 = 8 bytes. They differ, so a test can tell which
        // one it reads.
        const std::vector<std::uint8_t> pixel = {10, 20, 30, 255, 40, 50, 60, 255};
        const auto png = engine::ImageCodec::EncodePng(2, 1, pixel);
        Write(source, "GameMain/GMResources/UI/Sprites/Game/YXJM_kuai_0.png",
              std::string(png.begin(), png.end()));
    }
    // Makes missing folders and replaces an existing file. Binary mode keeps the bytes unchanged,
    // and the temporary stream closes at the end of its statement, so the file is complete on
    // return.
    static void Write(const zorvek::test::TempDir& root, const std::string& relative,
                      const std::string& data) {
        const auto path = root.Path() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << data;
    }
    // Queues a load whose callbacks append to outcomes. They capture this, so the fixture must
    // still exist in any Update that runs them.
    int Load(const std::string& path, AssetType type, int priority = 0, std::any userData = {}) {
        engine::AssetLoadCallbacks callbacks;
        callbacks.success = [this](const std::string& name, const Asset& asset, float duration,
                                   const std::any& data) {
            EXPECT_GE(duration, 0.0f);
            outcomes.push_back({name, asset, AssetLoadStatus::Ok, "", data});
        };
        callbacks.failure = [this](const std::string& name, AssetLoadStatus status, const std::string& error,
                                   const std::any& data) {
            outcomes.push_back({name, {}, status, error, data});
        };
        return loader.LoadAsset(path, type, priority, callbacks, std::move(userData));
    }

    zorvek::test::TempDir source;
    zorvek::test::TempDir build;
    AssetLoader loader;
    std::vector<Outcome> outcomes;
};

TEST_F(AssetRoots, LoadsCompleteInTheNextUpdateWithTheirUserData) {
    Load("Assets/GameMain/Configs/zorvek.json", AssetType::Text, 0, std::string("config"));
    Load("Assets/GameMain/GMResources/DataTables/Bytes/Sound.bytes", AssetType::Bytes, 0, 42);
    // Queuing alone reports nothing; both callbacks arrive during the Update below.
    EXPECT_TRUE(outcomes.empty());
    loader.Update();
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(outcomes[0].name, "Assets/GameMain/Configs/zorvek.json");
    // The text of the first root, not "shadowed" from the second.
    EXPECT_EQ(std::get<std::string>(outcomes[0].asset), R"({"a":1})");
    EXPECT_EQ(std::any_cast<std::string>(outcomes[0].userData), "config");
    EXPECT_EQ(std::get<std::vector<std::uint8_t>>(outcomes[1].asset), (std::vector<std::uint8_t>{1, 0, 2}));
    EXPECT_EQ(std::any_cast<int>(outcomes[1].userData), 42);
    // Finished requests have left the queue, so another Update must not report them again.
    loader.Update();
    EXPECT_EQ(outcomes.size(), 2u);
}

TEST_F(AssetRoots, HigherPriorityFirstAndLoadsMadeInCallbacksWaitAFrame) {
    Load("Assets/GameMain/Configs/zorvek.json", AssetType::Text, 20, std::string("music"));
    Load("Assets/GameMain/Configs/zorvek.json", AssetType::Text, 100, std::string("table"));
    Load("Assets/GameMain/Configs/zorvek.json", AssetType::Text, 20, std::string("music 2"));
    engine::AssetLoadCallbacks chained;
    // Queues a new request from inside Update. Its priority of 1000 beats all the others, yet it
    // must not run in the same Update. This callback records no outcome of its own, so its load is
    // absent from the order below.
    chained.success = [this](const std::string&, const Asset&, float, const std::any&) {
        Load("Assets/GameMain/Configs/zorvek.json", AssetType::Text, 1000, std::string("chained"));
    };
    loader.LoadAsset("Assets/GameMain/Configs/zorvek.json", AssetType::Text, 0, chained);
    loader.Update();
    std::vector<std::string> order;
    for (const auto& outcome : outcomes) order.push_back(std::any_cast<std::string>(outcome.userData));
    // Priority 100 goes first; the two requests with priority 20 keep the order in which they were
    // made.
    EXPECT_EQ(order, (std::vector<std::string>{"table", "music", "music 2"}));
    EXPECT_EQ(loader.GetPendingCount(), 1u);
    loader.Update();
    EXPECT_EQ(std::any_cast<std::string>(outcomes.back().userData), "chained");
}

TEST_F(AssetRoots, MissingFilesAndEscapingPathsFailWithThePath) {
    Load("Assets/GameMain/GMResources/Sounds/none.ogg", AssetType::AudioClip, 0, 7);
    // This path climbs out with "..", the next one lacks the prefix. Both are refused for their
    // form, as the message checked below shows, whether or not such a file exists.
    Load("Assets/../../etc/passwd", AssetType::Text);
    Load("/etc/passwd", AssetType::Text);
    loader.Update();
    ASSERT_EQ(outcomes.size(), 3u);
    EXPECT_EQ(outcomes[0].status, AssetLoadStatus::NotExist);
    EXPECT_NE(outcomes[0].error.find("Assets/GameMain/GMResources/Sounds/none.ogg"), std::string::npos);
    // The error also names the full path in the second root, next to the asset path that was asked
    // for.
    EXPECT_NE(outcomes[0].error.find((build.Path() / "GameMain/GMResources/Sounds/none.ogg").string()),
              std::string::npos);
    EXPECT_EQ(std::any_cast<int>(outcomes[0].userData), 7);
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(outcomes[i].status, AssetLoadStatus::NotExist);
        EXPECT_NE(outcomes[i].error.find("is not a path below 'Assets/'"), std::string::npos)
            << outcomes[i].error;
    }
}

TEST_F(AssetRoots, SpritesDecodeOnceAndShareTheCachedTexture) {
    const std::string path = "Assets/GameMain/GMResources/UI/Sprites/Game/YXJM_kuai_0.png";
    Load(path, AssetType::Sprite);
    Load(path, AssetType::Texture);
    // The file exists but is no picture, so the status is AssetError and not NotExist.
    Load("Assets/GameMain/Configs/zorvek.json", AssetType::Sprite);
    loader.Update();
    ASSERT_EQ(outcomes.size(), 3u);
    const auto sprite = std::get<std::shared_ptr<engine::Sprite>>(outcomes[0].asset);
    // The defaults for a picture without a border file: the whole 2 x 1 picture as rectangle, the
    // pivot in its middle and 100 pixels per unit.
    EXPECT_EQ(sprite->GetRect(), (engine::Rect{0.0f, 0.0f, 2.0f, 1.0f}));
    EXPECT_EQ(sprite->GetPivot(), (engine::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(sprite->GetPixelsPerUnit(), 100.0f);
    EXPECT_EQ(sprite->GetTexture()->GetPixel(1, 0), (engine::Color32{40, 50, 60, 255}));
    // Comparing shared pointers compares addresses, so this proves one shared texture and not
    // merely equal pixels.
    EXPECT_EQ(std::get<std::shared_ptr<const engine::ImageTexture>>(outcomes[1].asset), sprite->GetTexture());
    EXPECT_EQ(outcomes[2].status, AssetLoadStatus::AssetError);
    EXPECT_NE(outcomes[2].error.find("Can not decode image 'Assets/GameMain/Configs/zorvek.json'"),
              std::string::npos);
}

TEST_F(AssetRoots, TemplatesLoadWithTheirSpritesAndReportBadFiles) {
    Write(source, "GameMain/GMResources/Entities/StarScore.json",
          R"({"root": {"components": [{"type": "Image",
               "sprite": "Assets/GameMain/GMResources/UI/Sprites/Game/YXJM_kuai_0.png"}]}})");
    // Valid JSON with a sprite that does not exist: the template as a whole fails to load.
    Write(source, "GameMain/GMResources/Entities/Broken.json",
          R"({"root": {"components": [{"type": "Image", "sprite": "Assets/GameMain/none.png"}]}})");
    Load("Assets/GameMain/GMResources/Entities/StarScore.json", AssetType::Template);
    Load("Assets/GameMain/GMResources/Entities/Broken.json", AssetType::Template);
    loader.Update();
    ASSERT_EQ(outcomes.size(), 2u);
    const auto starScore = std::get<std::shared_ptr<const engine::Template>>(outcomes[0].asset);
    // The name comes from the file name without its extension, as the JSON gives none; an instance
    // adds "(Clone)".
    EXPECT_EQ(starScore->GetName(), "StarScore");
    const auto instance = starScore->Instantiate();
    EXPECT_EQ(instance->GetName(), "StarScore(Clone)");
    EXPECT_EQ(instance->GetComponent<engine::Image>()->GetSprite()->GetTexture()->GetWidth(), 2);
    EXPECT_EQ(outcomes[1].status, AssetLoadStatus::AssetError);
    // The message leads from the template file through the position inside the JSON to the sprite
    // that failed.
    EXPECT_NE(outcomes[1].error.find("Template 'Assets/GameMain/GMResources/Entities/Broken.json': "
                                     "/root/components/0/sprite: sprite 'Assets/GameMain/none.png'"),
              std::string::npos)
        << outcomes[1].error;
}

TEST_F(AssetRoots, TemplatesAreParsedOnceUntilDroppedOrPushedOutByNewerOnes) {
    const std::string entities = "GameMain/GMResources/Entities/";
    const auto path = [](int i) {
        return "Assets/GameMain/GMResources/Entities/E" + std::to_string(i) + ".json";
    };
    // The name of the only child marks the version of the file, so a test can see which version a
    // template was parsed from.
    const auto write = [&](int i, const std::string& name) {
        Write(source, entities + "E" + std::to_string(i) + ".json",
              R"({"root": {"children": [{"name": ")" + name + R"("}]}})");
    };
    // Loads template i and returns its child's name. A failed load is reported and gives an empty
    // text, so the asset is not read in that case.
    const auto child = [&](int i) {
        const engine::AssetResult result = loader.LoadNow(path(i), AssetType::Template);
        EXPECT_TRUE(result.IsOk()) << result.error;
        return result.IsOk() ? std::get<std::shared_ptr<const engine::Template>>(result.asset)
                                   ->Instantiate()
                                   ->GetChild(0)
                                   ->GetName()
                             : "";
    };
    write(0, "First");
    EXPECT_EQ(child(0), "First");
    // A second load reads no file: a changed or removed file is not seen.
    write(0, "Changed");
    EXPECT_EQ(child(0), "First");
    std::filesystem::remove(source.Path() / (entities + "E0.json"));
    EXPECT_EQ(child(0), "First");
    write(0, "Changed");
    // The file has been written again, but the parsed template would still answer without this
    // call.
    loader.ClearTemplateCache();
    EXPECT_EQ(child(0), "Changed");

    // Past the bound the one used longest ago goes: E1 was used before E0 was used again.
    for (int i = 1; i <= static_cast<int>(AssetLoader::kTemplateCacheSize); ++i) {
        write(i, "Old");
        EXPECT_EQ(child(i), "Old");
        // Using E0 again right after E1 makes E1 the oldest entry. The last round then brings in
        // one template more than the cache holds, E0 included, and E1 is dropped.
        if (i == 1) {
            EXPECT_EQ(child(0), "Changed");
        }
    }
    EXPECT_EQ(loader.GetCachedTemplateCount(), AssetLoader::kTemplateCacheSize);
    // The cached entries still say "Old", or "Changed" for E0, so from here on "New" means that
    // the file was read again.
    write(0, "New");
    write(1, "New");
    write(2, "New");
    EXPECT_EQ(child(1), "New");
    // Reading E1 again pushed out E0, now the one used longest ago; E2 stayed.
    EXPECT_EQ(child(2), "Old");
    EXPECT_EQ(child(0), "New");
    // Failures are not kept.
    EXPECT_FALSE(loader.LoadNow("Assets/GameMain/none.json", AssetType::Template).IsOk());
    // The same path now succeeds, so the failure before was not remembered. An empty root object
    // is enough for a valid template.
    Write(source, "GameMain/none.json", R"({"root": {}})");
    EXPECT_TRUE(loader.LoadNow("Assets/GameMain/none.json", AssetType::Template).IsOk());
}

TEST_F(AssetRoots, SpritesTakeTheirBordersFromTheFileBesideThePicture) {
    const std::string folder = "GameMain/GMResources/UI/Sprites/UI/";
    // An 8 x 4 picture with all bytes 255; the borders below are measured against this size.
    const auto png = engine::ImageCodec::EncodePng(8, 4, std::vector<std::uint8_t>(8 * 4 * 4, 255));
    struct Case {
        // Used as the file name too, so a picture cached in one case can not answer for another.
        std::string name;
        std::string sidecar;  // none when empty
        engine::Sprite::Border border;
        std::string warning;
    };
    // A bad border file does not fail the sprite: it loads with an empty border and one warning.
    // "valid" fits, as 3 + 2.5 = 5.5 is within the width of 8, while "too wide" asks for 5 + 4 =
    // 9. "missing" leaves out one side, and that makes the whole border invalid.
    const Case cases[] = {
        {"none", "", {}, ""},
        {"valid", R"({"border": {"left": 3, "top": 1, "right": 2.5, "bottom": 0}})", {3, 1, 2.5f, 0}, ""},
        {"broken", R"({"border": {"left": 3,)", {}, "parse error"},
        {"list", R"({"border": [3, 1, 2, 0]})", {}, "expected an object"},
        {"missing", R"({"border": {"left": 3, "top": 1, "right": 2}})", {}, "\"bottom\""},
        {"too wide", R"({"border": {"left": 5, "top": 1, "right": 4, "bottom": 0}})", {}, "8 x 4 picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = folder + c.name + ".png";
        Write(build, file, std::string(png.begin(), png.end()));
        if (!c.sidecar.empty()) Write(build, file + ".json", c.sidecar);
        std::vector<std::string> warnings;
        const auto previous =
            engine::Log::SetHandler([&warnings](engine::LogLevel level, std::string_view text) {
                if (level == engine::LogLevel::Warning) warnings.emplace_back(text);
            });
        const auto result = loader.LoadNow("Assets/" + file, AssetType::Sprite);
        // Restored before the assertion below, which may leave the test while the handler still
        // refers to the local warnings.
        engine::Log::SetHandler(previous);
        ASSERT_TRUE(result.IsOk()) << result.error;
        EXPECT_EQ(std::get<std::shared_ptr<engine::Sprite>>(result.asset)->GetBorder(), c.border);
        if (c.warning.empty()) {
            // The text after << is evaluated just when the check fails, so front() is not called
            // on an empty list.
            EXPECT_TRUE(warnings.empty()) << warnings.front();
        } else {
            // Must stop the test on another count, because the next checks read warnings[0].
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_NE(warnings[0].find((build.Path() / (file + ".json")).string()), std::string::npos)
                << warnings[0];
            EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
        }
    }
    // Templates get the same sprites.
    Write(source, "GameMain/GMResources/UI/UIForms/Panel.json",
          R"({"root": {"components": [{"type": "Image", "imageType": "Sliced", "pixelsPerUnitMultiplier": 2,
               "sprite": "Assets/GameMain/GMResources/UI/Sprites/UI/valid.png"}]}})");
    // The template lies in the first root and its sprite in the second, so the sprite path inside
    // it is searched through both roots as well.
    const auto form =
        loader.LoadNow("Assets/GameMain/GMResources/UI/UIForms/Panel.json", AssetType::Template);
    ASSERT_TRUE(form.IsOk()) << form.error;
    const auto instance = std::get<std::shared_ptr<const engine::Template>>(form.asset)->Instantiate();
    const auto* image = instance->GetComponent<engine::Image>();
    EXPECT_EQ(image->GetType(), engine::Image::Type::Sliced);
    EXPECT_EQ(image->GetPixelsPerUnitMultiplier(), 2.0f);
    // The same border as in the "valid" case. The multiplier of 2 belongs to the image and leaves
    // the sprite's own border unscaled.
    EXPECT_EQ(image->GetSprite()->GetBorder(), (engine::Sprite::Border{3, 1, 2.5f, 0}));
}

}  // namespace
