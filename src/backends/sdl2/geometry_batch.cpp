/*
 * Queues vertices and indices until the texture changes or the owner calls Flush, then draws them
 * with one SDL call. Drawing order is the order of the Add calls. The owner has to flush after the
 * last one, or the tail of the frame stays queued.
 */
#include "backends/sdl2/geometry_batch.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Clamping keeps the cast in range: 1.2 gives 255, and 0.5 gives 127.5, rounded to 128.
Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

GeometryBatch::GeometryBatch(SDL_Renderer* renderer) : m_Renderer(renderer) {
    m_Vertices.reserve(4096);
    m_Indices.reserve(6144);
}

SDL_Color GeometryBatch::ToSdlColor(Color color, float alpha) {
    // Only the alpha channel is scaled; red, green and blue keep their values.
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a * alpha)};
}

void GeometryBatch::Use(SDL_Texture* texture) {
    if (texture != m_Texture) {
        Flush();
        m_Texture = texture;
    }
}

void GeometryBatch::AddQuad(SDL_Texture* texture, const Corner (&corners)[4], SDL_Color color) {
    Use(texture);
    // Taken after Use, since a flush there empties the vertices and indices restart at 0.
    const int base = static_cast<int>(m_Vertices.size());
    for (const Corner& corner : corners) {
        m_Vertices.push_back({{corner.position.x, corner.position.y}, color, {corner.uv.x, corner.uv.y}});
    }
    for (const int index : {0, 1, 2, 0, 2, 3}) m_Indices.push_back(base + index);
}

void GeometryBatch::AddStrip(const SDL_Vertex* vertices, int count) {
    Use(nullptr);
    const int base = static_cast<int>(m_Vertices.size());
    m_Vertices.insert(m_Vertices.end(), vertices, vertices + count);
    // Six vertices make quads at pair 0 and 2; fewer than four make none.
    for (int pair = 0; pair + 3 < count; pair += 2) {
        for (const int index : {0, 1, 3, 0, 3, 2}) m_Indices.push_back(base + pair + index);
    }
}

void GeometryBatch::Flush() {
    if (!m_Indices.empty()) {
        SDL_RenderGeometry(m_Renderer, m_Texture, m_Vertices.data(), static_cast<int>(m_Vertices.size()),
                           m_Indices.data(), static_cast<int>(m_Indices.size()));
    }
    m_Vertices.clear();
    m_Indices.clear();
}

}  // namespace engine
