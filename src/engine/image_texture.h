// Decoded RGBA picture: size and 8-bit pixels, rows from the top, shared by sprites.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math_types.h"

namespace engine {

class ImageTexture {
  public:
    // Pixels are width * height * 4 bytes (R, G, B, A), rows from the top; a buffer of another size
    // is resized (new pixels transparent black).
    ImageTexture(int width, int height, std::vector<std::uint8_t> pixels);

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    const std::vector<std::uint8_t>& GetPixels() const { return m_Pixels; }
    // Pixel at column x, row y from the top; coordinates are clamped into the picture.
    Color32 GetPixel(int x, int y) const;

  private:
    int m_Width = 0;
    int m_Height = 0;
    std::vector<std::uint8_t> m_Pixels;
};

}  // namespace engine
