// Owning smart pointers for the SDL, SDL_ttf and SDL_mixer objects the window backend holds.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <memory>

namespace engine {

// Gives each SDL, SDL_ttf and SDL_mixer type its matching release call through overloads, so one
// stateless deleter serves all the pointer aliases below; unique_ptr never calls it for null.
struct SdlDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    // SDL_DestroyRenderer also frees the renderer's textures, so a texture pointer must be
    // released before the renderer it was made with.
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
    // Must run while the mixer is still open, so owners let go of chunks before Mix_CloseAudio.
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    void operator()(SDL_GameController* controller) const { SDL_GameControllerClose(controller); }
};

using SdlWindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;
using SdlRendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using SdlTexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SdlSurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using TtfFontPtr = std::unique_ptr<TTF_Font, SdlDeleter>;
using MixChunkPtr = std::unique_ptr<Mix_Chunk, SdlDeleter>;
using SdlGameControllerPtr = std::unique_ptr<SDL_GameController, SdlDeleter>;

}  // namespace engine
