/*
 * Writes each event as one line of JSON, either to a file or to a sink. Opening one drops the
 * other, and with neither open Emit does nothing.
 */
#include "engine/trace.h"

#include <fstream>
#include <memory>
#include <mutex>

namespace engine {
namespace {

struct TraceState {
    std::unique_ptr<std::ofstream> file;
    Trace::Sink sink;
    std::uint64_t frame = 0;
    std::mutex mutex;  // the embedded game server logs from its worker threads
};

TraceState& State() {
    static TraceState state;
    return state;
}

}  // namespace

bool Trace::Open(const std::string& path) {
    // Opened before the state is touched, so a failure leaves the current output in place.
    auto file = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::trunc);
    if (!*file) {
        return false;
    }
    State().sink = nullptr;
    State().file = std::move(file);
    return true;
}

void Trace::OpenSink(Sink sink) {
    State().file.reset();
    State().sink = std::move(sink);
}

void Trace::Close() {
    State().file.reset();
    State().sink = nullptr;
}

bool Trace::IsOpen() { return State().file != nullptr || State().sink != nullptr; }

void Trace::SetFrame(std::uint64_t frame) { State().frame = frame; }

std::uint64_t Trace::Frame() { return State().frame; }

void Trace::Emit(std::string_view kind, const Fields& fields) {
    TraceState& state = State();
    // Held while the sink runs, so a sink must not call Emit itself.
    std::lock_guard lock(state.mutex);
    if (!state.file && !state.sink) {
        return;
    }
    Fields line;
    line["frame"] = state.frame;
    line["kind"] = kind;
    // A field named "frame" or "kind" overwrites the value set above.
    for (const auto& [key, value] : fields.items()) {
        line[key] = value;
    }
    // Invalid UTF-8 is replaced instead of making dump throw.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (state.sink) {
        state.sink(text);
    } else {
        *state.file << text << '\n';
        state.file->flush();
    }
}

}  // namespace engine
