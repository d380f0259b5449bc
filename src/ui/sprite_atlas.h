// Sprite atlas: named sprites cut from one texture, read from a ".spriteatlas" JSON asset.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/image_texture.h"
#include "engine/sprite.h"

namespace zorvek {

// File format:
//   {"texture": "Assets/GameMain/GMResources/UI/Atlas/SkillAtlas.png", "pixelsPerUnit": 100,
//    "sprites": [{"name": "Fire", "rect": [x, y, w, h], "pivot": [0.5, 0.5]}]}
// rect is in texture pixels from the top-left corner; pixelsPerUnit (default 100) and each
// pivot (default the centre) are optional.
class SpriteAtlas {
  public:
    using TextureLoader = std::function<std::shared_ptr<const engine::ImageTexture>(const std::string& path,
                                                                                    std::string& error)>;

    // None, with the reason in error, for a malformed file, a texture that can not be loaded or a
    // rectangle outside the texture.
    static std::shared_ptr<const SpriteAtlas> Parse(std::string_view text, std::string name,
                                                    const TextureLoader& loadTexture, std::string& error);

    const std::string& GetName() const { return m_Name; }
    // The sprite of that name, or none.
    std::shared_ptr<engine::Sprite> GetSprite(std::string_view spriteName) const;
    int GetSpriteCount() const { return static_cast<int>(m_Sprites.size()); }

  private:
    std::string m_Name;
    std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> m_Sprites;
};

}  // namespace zorvek
