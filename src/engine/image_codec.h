// PNG and JPEG decoding into RGBA textures, and PNG encoding of RGBA buffers (screenshots).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/image_texture.h"

namespace engine {

class ImageCodec {
  public:
    // Decodes PNG or JPEG bytes into 4-channel pixels; none (and a reason in error) when the bytes
    // are not a picture.
    static std::shared_ptr<ImageTexture> Decode(std::span<const std::uint8_t> bytes, std::string& error);
    // PNG file bytes of width * height RGBA pixels, rows from the top; empty when the sizes do not
    // match the buffer.
    static std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const std::uint8_t> rgba);
    // Writes EncodePng's bytes to a file; false when encoding or writing fails.
    static bool WritePng(const std::string& path, int width, int height, std::span<const std::uint8_t> rgba);
};

}  // namespace engine
