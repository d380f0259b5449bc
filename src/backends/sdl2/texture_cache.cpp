/*
 * Keeps one renderer copy per decoded picture, keyed by the source's address. A lookup stamps the
 * copy with the current frame number, and the end of a frame passes the entries, that number and
 * the byte total to the eviction helper. The byte total has to change with every insertion and
 * removal, because it is what gets held against the budget.
 */
#include "backends/sdl2/texture_cache.h"

#include "backends/sdl2/lru_eviction.h"
#include "engine/log.h"

namespace engine {

TextureCache::TextureCache(SDL_Renderer* renderer, std::size_t byteBudget)
    : m_Renderer(renderer), m_Budget(byteBudget) {
    m_Entries.reserve(256);
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<const ImageTexture>& texture) {
    if (!texture || texture->GetWidth() <= 0 || texture->GetHeight() <= 0) return nullptr;
    const auto found = m_Entries.find(texture.get());
    if (found != m_Entries.end()) {
        // An expired source locks to null, which can not equal the non-null argument, so a reused
        // address is not mistaken for a hit.
        if (found->second.source.lock() == texture) {
            found->second.lastUsed = m_Frame;
            return found->second.texture.get();
        }
        // The address now belongs to another texture: the old copy is stale.
        m_Bytes -= found->second.cost;
        m_Entries.erase(found);
    }
    Entry entry;
    entry.source = texture;
    entry.lastUsed = m_Frame;
    entry.texture.reset(SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                          texture->GetWidth(), texture->GetHeight()));
    if (entry.texture != nullptr) {
        SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
        // The pitch is in bytes: a row of 100 RGBA pixels takes 400.
        if (SDL_UpdateTexture(entry.texture.get(), nullptr, texture->GetPixels().data(),
                              texture->GetWidth() * 4) != 0) {
            entry.texture.reset();
        }
    }
    if (entry.texture == nullptr) {
        Log::Error("Can not upload a {0}x{1} texture: {2}", texture->GetWidth(), texture->GetHeight(),
                   SDL_GetError());
    } else {
        entry.cost = texture->GetPixels().size();
    }
    // A refused texture keeps an empty entry so that the failure is not retried every frame.
    m_Bytes += entry.cost;
    // Read before the move below empties the local entry.
    SDL_Texture* result = entry.texture.get();
    m_Entries.insert_or_assign(texture.get(), std::move(entry));
    return result;
}

void TextureCache::EndFrame() {
    // Runs before the frame number moves on, so copies used in this frame still carry lastUsed ==
    // m_Frame.
    EvictLeastRecentlyUsed(m_Entries, m_Frame, m_Bytes, m_Budget);
    ++m_Frame;
}

}  // namespace engine
