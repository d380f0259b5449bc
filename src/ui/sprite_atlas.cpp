/*
 * Builds an atlas from JSON text: it checks the document, loads the one texture through the
 * caller's loader and makes a sprite for each entry. Parse gives back either a complete atlas or
 * null with the reason in error; a bad entry throws Reader::Error, the single catch turns it into
 * that reason, and the half-filled atlas is dropped. GetSprite then only looks names up in the
 * finished map.
 */
#include "ui/sprite_atlas.h"

#include <nlohmann/json.hpp>

#include "engine/template_registry.h"

namespace zorvek {

std::shared_ptr<const SpriteAtlas> SpriteAtlas::Parse(std::string_view text, std::string name,
                                                      const TextureLoader& loadTexture, std::string& error) {
    using Reader = engine::TemplateRegistry;
    // With exceptions switched off, broken JSON gives a discarded value, which the is_object test
    // below rejects like any other wrong document.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object() || !document.contains("texture") || !document.contains("sprites") ||
        !document["sprites"].is_array()) {
        error = "expected an object with \"texture\" and a \"sprites\" list";
        return nullptr;
    }
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->m_Name = std::move(name);
    try {
        const std::string texturePath = Reader::ReadString(document["texture"]);
        const float pixelsPerUnit = document.contains("pixelsPerUnit")
                                        ? Reader::ReadFloat(document["pixelsPerUnit"])
                                        : engine::Sprite::kDefaultPixelsPerUnit;
        std::string textureError;
        // Loaded before the sprites are read, because each rectangle is checked against the
        // texture's size.
        const std::shared_ptr<const engine::ImageTexture> texture = loadTexture(texturePath, textureError);
        if (!texture) {
            error = "texture '" + texturePath + "': " + textureError;
            return nullptr;
        }
        for (const nlohmann::json& entry : document["sprites"]) {
            if (!entry.is_object() || !entry.contains("name") || !entry.contains("rect")) {
                throw Reader::Error("every sprite needs a \"name\" and a \"rect\"");
            }
            const std::string spriteName = Reader::ReadString(entry["name"]);
            const nlohmann::json& rect = entry["rect"];
            if (!rect.is_array() || rect.size() != 4)
                throw Reader::Error("rect of '" + spriteName + "': expected [x, y, w, h]");
            const engine::Rect area{Reader::ReadFloat(rect[0]), Reader::ReadFloat(rect[1]),
                                    Reader::ReadFloat(rect[2]), Reader::ReadFloat(rect[3])};
            // A rectangle may touch the edge but not cross it: in a texture 256 wide, x 192 with
            // width 64 ends at 256 and passes, while width 65 is refused.
            if (area.x < 0.0f || area.y < 0.0f || area.width <= 0.0f || area.height <= 0.0f ||
                area.x + area.width > static_cast<float>(texture->GetWidth()) ||
                area.y + area.height > static_cast<float>(texture->GetHeight())) {
                throw Reader::Error("rect of '" + spriteName + "' is outside the texture");
            }
            const engine::Vector2 pivot =
                entry.contains("pivot") ? Reader::ReadVector2(entry["pivot"]) : engine::Vector2{0.5f, 0.5f};
            // try_emplace leaves an existing entry alone and reports false, which is how a
            // repeated name is noticed.
            if (!atlas->m_Sprites
                     .try_emplace(spriteName,
                                  std::make_shared<engine::Sprite>(texture, area, pivot, pixelsPerUnit))
                     .second) {
                throw Reader::Error("sprite '" + spriteName + "' appears twice");
            }
        }
    } catch (const Reader::Error& failure) {
        error = failure.what();
        return nullptr;
    }
    return atlas;
}

// Callers share the atlas's own sprite object, not a copy, so a change made to it shows wherever
// it is used.
std::shared_ptr<engine::Sprite> SpriteAtlas::GetSprite(std::string_view spriteName) const {
    const auto found = m_Sprites.find(spriteName);
    return found == m_Sprites.end() ? nullptr : found->second;
}

}  // namespace zorvek
