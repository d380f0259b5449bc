// Pictures for interface elements, loaded through the resource module and cached by the caller's path.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/asset.h"
#include "engine/components/image.h"
#include "engine/components/particle_system.h"
#include "engine/components/text.h"
#include "engine/math_types.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "ui/sprite_atlas.h"

namespace zorvek {

// The caches live for the whole process and are never emptied; several loads of one path may be
// in flight at once, and the first to arrive fills the cache for the others. Failures are logged.
class UIUtils {
  public:
    UIUtils() = delete;

    static constexpr std::string_view SkillAtlas = "SkillAtlas";
    static constexpr std::string_view SkinIconAtlas = "SkinIconAtlas";
    static constexpr std::string_view TaskIconAtlas = "TaskIconAtlas";
    static constexpr std::string_view StoreAtlas = "StoreAtlas";
    static constexpr std::string_view GemIconAtlas = "GemIconAtlas";

    // Sprites by the caller's image path (not the asset path); an empty entry stands for an
    // asset that was neither a sprite nor a texture.
    static inline std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> SpriteDict;
    // Atlases by the caller's atlas path; an empty entry for an asset that was not an atlas.
    static inline std::unordered_map<std::string, std::shared_ptr<const SpriteAtlas>> AtlasDict;

    using AtlasCallback = std::function<void(const std::shared_ptr<const SpriteAtlas>& atlas)>;

    // The atlas named atlasPath: from AtlasDict at once, else loaded from the atlas asset path and
    // handed over when it arrives (not at all when the load fails). The game entry's handler
    // for late-bound atlases.
    static void UpdataAtlas(const std::string& atlasPath, AtlasCallback callback);

    // Shows the sprite of the UI sprite path of imagePath. A cached sprite is set at once;
    // otherwise the image is disabled until its load arrives. With SetNativeSize the image ends
    // at the sprite's size in pixels.
    static void UpdateUIImage(engine::Image& image, const std::string& imagePath, bool SetNativeSize);
    // The same for the image on obj (an error when it has none).
    static void UpdateUIImage(engine::Node& obj, const std::string& imagePath, bool SetNativeSize);

    // Shows sprite imageName of the atlas atlasPath, loading the atlas first when needed.
    static void UpdateImageInAtlas(engine::Image& image, const std::string& atlasPath,
                                   const std::string& imageName, bool SetNativeSize);
    static void UpdateImageInAtlas(engine::Node& obj, const std::string& atlasPath,
                                   const std::string& imageName, bool SetNativeSize);

    // Every particle system under targer (inactive included) sorts at the order of the canvas
    // that places transform, plus zOrder.
    static void SetParticleOrder(const engine::Node& transform, engine::Node& targer, int zOrder);
    // The same at targerOrder + zOrder.
    static void SetParticleOrder(engine::Node& targer, int targerOrder, int zOrder);
    // A particle system and those under its node, at the canvas order of transform + zOrder.
    static void SetParticleOrder(const engine::Node& transform, engine::ParticleSystem& targer, int zOrder);

    // Screen height / 1920 on screens at least 1920 high, otherwise 1. The engine keeps no screen
    // of its own, so the caller names the screen size.
    static float GetHeightScale(engine::Vector2 screenSize);

    // Centres an image and a label side by side on their common line, spacing apart. The engine
    // does not measure text, so a label's preferred width is the width of its rectangle; an
    // image's is its sprite's native width (its rectangle's without a sprite).
    static void CalculateTheLocation(engine::Image& image, engine::Text& text, float spacing);

    // The sprite for a loaded asset: the sprite itself, a centred sprite over a whole texture,
    // or none for anything else.
    static std::shared_ptr<engine::Sprite> ToSprite(const engine::Asset& asset);
    // Sizes the image to its sprite's native size, then to the sprite's size in pixels when the
    // sprite's pixels per unit are not 100.
    static void SizeToSprite(engine::Image& image);

  private:
    static void ApplyAtlasSprite(engine::Image& image, const SpriteAtlas* atlas, const std::string& atlasPath,
                                 const std::string& imageName, bool SetNativeSize);
};

}  // namespace zorvek
