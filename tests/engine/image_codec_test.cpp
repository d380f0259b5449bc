/*
 * Checks image decoding to RGBA pixels, with rows from top to bottom, and PNG encoding to memory
 * and to a file. PNG is lossless, so round trips compare exactly, while JPEG is compared within a
 * tolerance. Failures show up as a null texture with an error text, an empty buffer or false.
 */
#include "engine/image_codec.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "support/temp_dir.h"

namespace {

using engine::ImageCodec;

// 3 x 2 pixels: red, green, blue / white, black, half-transparent grey.
const std::vector<std::uint8_t> kPixels = {255, 0,   0,   255, 0, 255, 0, 255, 0,   0,   255, 255,
                                           255, 255, 255, 255, 0, 0,   0, 255, 128, 128, 128, 64};

std::vector<std::uint8_t> Jpeg(int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::vector<std::uint8_t> out;
    // The writer may call back many times with pieces of the file, so each piece is appended to
    // the vector passed as context.
    stbi_write_jpg_to_func(
        [](void* context, void* data, int size) {
            auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
            bytes->insert(bytes->end(), static_cast<std::uint8_t*>(data),
                          static_cast<std::uint8_t*>(data) + size);
        },
        &out, width, height, 4, rgba.data(), 100);
    return out;
}

TEST(ImageCodecTest, PngRoundTripKeepsEveryPixelAndRowOrder) {
    const auto png = ImageCodec::EncodePng(3, 2, kPixels);
    ASSERT_FALSE(png.empty());
    std::string error;
    const auto texture = ImageCodec::Decode(png, error);
    ASSERT_TRUE(texture) << error;
    EXPECT_EQ(texture->GetWidth(), 3);
    EXPECT_EQ(texture->GetHeight(), 2);
    EXPECT_EQ(texture->GetPixels(), kPixels);
    // Pixel (2, 1) starts at byte (1 * 3 + 2) * 4 = 20, the last one in the list, so swapped rows
    // or axes would show.
    EXPECT_EQ(texture->GetPixel(2, 1), (engine::Color32{128, 128, 128, 64}));
    // Coordinates outside are clamped to the edge.
    EXPECT_EQ(texture->GetPixel(-5, 9), (engine::Color32{255, 255, 255, 255}));
}

TEST(ImageCodecTest, JpegDecodesToOpaqueRgbaCloseToTheSource) {
    std::vector<std::uint8_t> flat;
    // One flat colour in a single 8 x 8 block leaves little for the lossy compression to change,
    // which allows a tolerance of 6. JPEG stores no alpha, so it must come back as exactly 255.
    for (int i = 0; i < 8 * 8; ++i) flat.insert(flat.end(), {200, 40, 40, 255});
    std::string error;
    const auto texture = ImageCodec::Decode(Jpeg(8, 8, flat), error);
    ASSERT_TRUE(texture) << error;
    EXPECT_EQ(texture->GetWidth(), 8);
    const auto pixel = texture->GetPixel(4, 4);
    EXPECT_NEAR(pixel.r, 200, 6);
    EXPECT_NEAR(pixel.g, 40, 6);
    EXPECT_EQ(pixel.a, 255);
}

// The size check expects width * height * 4 bytes: 4 x 2 needs 32, but the sample has 24. A 0 x 0
// image is refused even though its empty buffer matches.
TEST(ImageCodecTest, BadInputIsReportedNotDecoded) {
    std::string error;
    const std::vector<std::uint8_t> garbage = {'n', 'o', 't', ' ', 'p', 'n', 'g'};
    EXPECT_FALSE(ImageCodec::Decode(garbage, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(ImageCodec::Decode({}, error));
    // A buffer that does not match the size gives nothing.
    EXPECT_TRUE(ImageCodec::EncodePng(4, 2, kPixels).empty());
    EXPECT_TRUE(ImageCodec::EncodePng(0, 0, {}).empty());
}

TEST(ImageCodecTest, WritesAPngFileForScreenshots) {
    zorvek::test::TempDir dir;
    const std::string path = dir.File("shot.png");
    ASSERT_TRUE(ImageCodec::WritePng(path, 3, 2, kPixels));
    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>()};
    std::string error;
    const auto texture = ImageCodec::Decode(bytes, error);
    ASSERT_TRUE(texture) << error;
    EXPECT_EQ(texture->GetPixels(), kPixels);
    // The parent directories do not exist and are not created, so writing reports false.
    EXPECT_FALSE(ImageCodec::WritePng(dir.File("missing/dir/shot.png"), 3, 2, kPixels));
}

}  // namespace
