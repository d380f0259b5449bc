// A row's place inside a loaded asset: the source (text, bytes or stream), an offset and a length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string_view>

namespace framework {

template <typename Source>
struct DataSegment {
    Source source{};
    std::size_t offset = 0;
    std::size_t length = 0;
};

// One text row: the row text is source.substr(offset, length).
using TextSegment = DataSegment<std::string_view>;
// One binary row record, without its length prefix.
using ByteSegment = DataSegment<std::span<const std::uint8_t>>;
// One row record read from a stream.
using StreamSegment = DataSegment<std::istream*>;

}  // namespace framework
