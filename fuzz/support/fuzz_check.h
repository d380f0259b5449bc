// What the fuzz targets share: the input as text, and checks that stop the run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace zorvek::fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// "HEAD\nREST": the first line names what the rest is read as. None without a line end.
inline bool SplitFirstLine(std::string_view input, std::string_view& head, std::string_view& rest) {
    const std::size_t end = input.find('\n');
    if (end == std::string_view::npos) return false;
    head = input.substr(0, end);
    rest = input.substr(end + 1);
    return true;
}

// Calls onLine with every line of the text, the last one without its line end.
template <typename OnLine>
void ForEachLine(std::string_view text, OnLine&& onLine) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        onLine(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
}

// A broken property is a finding like a crash: libFuzzer saves the input that aborted.
inline void Check(bool holds, std::string_view property, std::string_view detail = {}) {
    if (holds) return;
    std::fprintf(stderr, "fuzz check failed: %.*s\n%.*s\n", static_cast<int>(property.size()),
                 property.data(), static_cast<int>(detail.size()), detail.data());
    std::abort();
}

}  // namespace zorvek::fuzz
