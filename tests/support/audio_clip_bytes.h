// Test helper: the bytes of tiny sound files whose length is known.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace zorvek::test {

inline void PutLittleEndian(std::vector<std::uint8_t>& bytes, std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

inline void PutTag(std::vector<std::uint8_t>& bytes, std::string_view tag) {
    bytes.insert(bytes.end(), tag.begin(), tag.end());
}

// An 8-bit mono PCM WAV file of the given length, with a chunk before "fmt " as some tools write.
inline std::vector<std::uint8_t> WavBytes(double seconds, std::uint32_t sampleRate = 8000) {
    const auto samples = static_cast<std::uint32_t>(seconds * sampleRate);
    std::vector<std::uint8_t> bytes;
    PutTag(bytes, "RIFF");
    PutLittleEndian(bytes, 4 + (8 + 3 + 1) + (8 + 16) + (8 + samples), 4);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "LIST");
    PutLittleEndian(bytes, 3, 4);
    bytes.insert(bytes.end(), {'a', 'b', 'c', 0});  // odd chunk, padded
    PutTag(bytes, "fmt ");
    PutLittleEndian(bytes, 16, 4);
    PutLittleEndian(bytes, 1, 2);  // PCM
    PutLittleEndian(bytes, 1, 2);  // mono
    PutLittleEndian(bytes, sampleRate, 4);
    PutLittleEndian(bytes, sampleRate, 4);  // byte rate
    PutLittleEndian(bytes, 1, 2);
    PutLittleEndian(bytes, 8, 2);
    PutTag(bytes, "data");
    PutLittleEndian(bytes, samples, 4);
    bytes.insert(bytes.end(), samples, 128);
    return bytes;
}

// An Ogg Vorbis stream reduced to what the length depends on: the identification header on the
// first page and the sample position of the last page.
inline std::vector<std::uint8_t> OggVorbisBytes(std::uint32_t sampleRate, std::uint64_t lastSample) {
    std::vector<std::uint8_t> bytes;
    const auto page = [&bytes](std::uint64_t granule, std::vector<std::uint8_t> packet) {
        PutTag(bytes, "OggS");
        bytes.push_back(0);  // version
        bytes.push_back(0);  // header type
        PutLittleEndian(bytes, granule, 8);
        PutLittleEndian(bytes, 1, 4);  // stream serial
        PutLittleEndian(bytes, 0, 4);  // page sequence
        PutLittleEndian(bytes, 0, 4);  // checksum, not read
        bytes.push_back(1);
        bytes.push_back(static_cast<std::uint8_t>(packet.size()));
        bytes.insert(bytes.end(), packet.begin(), packet.end());
    };
    std::vector<std::uint8_t> identification = {1, 'v', 'o', 'r', 'b', 'i', 's'};
    PutLittleEndian(identification, 0, 4);  // version
    identification.push_back(2);            // channels
    PutLittleEndian(identification, sampleRate, 4);
    identification.resize(30, 0);
    page(0, identification);
    page(lastSample / 2, std::vector<std::uint8_t>(40, 7));
    page(lastSample, std::vector<std::uint8_t>(40, 9));
    return bytes;
}

}  // namespace zorvek::test
