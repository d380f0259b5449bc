/*
 * Converts between picture files and RGBA buffers through the stb libraries. Both directions use
 * four bytes per pixel whatever the source held, and both report failure by an empty result rather
 * than an exception of their own.
 */
#include "engine/image_codec.h"

#include <cstddef>
#include <fstream>
#include <limits>

// The one place the stb implementations are compiled.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

std::shared_ptr<ImageTexture> ImageCodec::Decode(std::span<const std::uint8_t> bytes, std::string& error) {
    // stb takes the length as an int, so a larger buffer is refused before the cast below could
    // change its size.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = "no image data";
        return nullptr;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 makes stb expand every picture to RGBA; `channels` receives the file's own count
    // and is not needed.
    stbi_uc* decoded =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (decoded == nullptr) {
        const char* reason = stbi_failure_reason();
        error = reason != nullptr ? reason : "unknown image format";
        return nullptr;
    }
    // Widened before multiplying: 30000 x 20000 x 4 is 2,400,000,000, more than a 32-bit int
    // holds.
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
    std::vector<std::uint8_t> pixels(decoded, decoded + size);
    stbi_image_free(decoded);
    return std::make_shared<ImageTexture>(width, height, std::move(pixels));
}

std::vector<std::uint8_t> ImageCodec::EncodePng(int width, int height, std::span<const std::uint8_t> rgba) {
    std::vector<std::uint8_t> out;
    // The signs are tested first, since a negative size would turn into a huge number in the
    // casts.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u) {
        return out;
    }
    // stb hands over the encoded bytes through this callback; `context` is the address of `out`,
    // and each call appends.
    auto append = [](void* context, void* data, int size) {
        auto* target = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* begin = static_cast<const std::uint8_t*>(data);
        target->insert(target->end(), begin, begin + size);
    };
    if (stbi_write_png_to_func(append, &out, width, height, 4, rgba.data(), width * 4) == 0) out.clear();
    return out;
}

bool ImageCodec::WritePng(const std::string& path, int width, int height,
                          std::span<const std::uint8_t> rgba) {
    // Encoded before the file is opened, so sizes that do not match leave an existing file
    // untouched instead of truncating it.
    const auto png = EncodePng(width, height, rgba);
    if (png.empty()) return false;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(file);
}

}  // namespace engine
