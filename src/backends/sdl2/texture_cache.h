// GPU copies of decoded textures, uploaded on first draw and evicted least recently used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "backends/sdl2/sdl_handles.h"
#include "engine/image_texture.h"

namespace engine {

class TextureCache {
  public:
    static constexpr std::size_t kDefaultBudget = std::size_t{256} << 20;

    // The renderer must outlive the cache.
    explicit TextureCache(SDL_Renderer* renderer, std::size_t byteBudget = kDefaultBudget);

    // The renderer's copy of a texture, made on first use (linear filtering, alpha blending);
    // none when the renderer refuses it (logged once per texture).
    SDL_Texture* Get(const std::shared_ptr<const ImageTexture>& texture);
    // Ends a frame: drops copies beyond the budget, least recently used first.
    void EndFrame();

    std::size_t GetCount() const { return m_Entries.size(); }
    std::size_t GetBytes() const { return m_Bytes; }

  private:
    struct Entry {
        // Tells whether the key's address still belongs to the texture the copy was made of.
        std::weak_ptr<const ImageTexture> source;
        SdlTexturePtr texture;
        std::size_t cost = 0;
        std::uint64_t lastUsed = 0;
    };

    SDL_Renderer* m_Renderer = nullptr;
    std::size_t m_Budget = kDefaultBudget;
    std::size_t m_Bytes = 0;
    std::uint64_t m_Frame = 1;
    std::unordered_map<const ImageTexture*, Entry> m_Entries;
};

}  // namespace engine
