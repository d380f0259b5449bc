/*
 * Holds a picture whose buffer is made to fit its size at construction, which lets pixel reads
 * index it without further checks.
 */
#include "engine/image_texture.h"

#include <algorithm>
#include <cstddef>

namespace engine {

ImageTexture::ImageTexture(int width, int height, std::vector<std::uint8_t> pixels)
    : m_Width(std::max(width, 0)), m_Height(std::max(height, 0)), m_Pixels(std::move(pixels)) {
    m_Pixels.resize(static_cast<std::size_t>(m_Width) * static_cast<std::size_t>(m_Height) * 4u, 0);
}

Color32 ImageTexture::GetPixel(int x, int y) const {
    // Must come first: with no columns or rows the clamp's upper bound would be -1, below its
    // lower one.
    if (m_Width == 0 || m_Height == 0) return {0, 0, 0, 0};
    const auto cx = static_cast<std::size_t>(std::clamp(x, 0, m_Width - 1));
    const auto cy = static_cast<std::size_t>(std::clamp(y, 0, m_Height - 1));
    const std::size_t at = (cy * static_cast<std::size_t>(m_Width) + cx) * 4u;
    return {m_Pixels[at], m_Pixels[at + 1], m_Pixels[at + 2], m_Pixels[at + 3]};
}

}  // namespace engine
