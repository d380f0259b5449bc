// Collects textured, vertex-coloured triangles and sends runs that share a texture to the
// renderer in one call.
#pragma once

#include <vector>

#include "backends/sdl2/sdl_handles.h"
#include "engine/math_types.h"

namespace engine {

class GeometryBatch {
  public:
    // A corner: output pixel position and texture coordinate (0..1).
    struct Corner {
        Vector2 position{};
        Vector2 uv{};
    };

    // The renderer must outlive the batch.
    explicit GeometryBatch(SDL_Renderer* renderer);

    // A quad of four corners in order around it; texture none for a plain colour.
    void AddQuad(SDL_Texture* texture, const Corner (&corners)[4], SDL_Color color);
    // A strip of untextured quads between consecutive pairs of vertices (left, right, left, ...).
    void AddStrip(const SDL_Vertex* vertices, int count);
    // Sends what is queued.
    void Flush();

    // Colour channels 0..1 times alpha, rounded to bytes.
    static SDL_Color ToSdlColor(Color color, float alpha);

  private:
    void Use(SDL_Texture* texture);

    SDL_Renderer* m_Renderer = nullptr;
    SDL_Texture* m_Texture = nullptr;
    std::vector<SDL_Vertex> m_Vertices;
    std::vector<int> m_Indices;
};

}  // namespace engine
