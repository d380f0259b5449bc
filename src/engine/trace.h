// JSON-lines trace of what the running game does: one object per line, "frame" and "kind" first.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Trace {
public:
    using Fields = nlohmann::ordered_json;
    using Sink = std::function<void(const std::string& line)>;

    // Writes to a file (truncated); false when it cannot be opened.
    static bool Open(const std::string& path);
    // Sends every line to a callback instead (tests).
    static void OpenSink(Sink sink);
    static void Close();
    static bool IsOpen();

    // The frame number written into every following line.
    static void SetFrame(std::uint64_t frame);
    static std::uint64_t Frame();

    // Writes {"frame":F,"kind":KIND, ...fields in their order}. Nothing when closed.
    static void Emit(std::string_view kind, const Fields& fields);
};

}  // namespace engine
