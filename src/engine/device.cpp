/*
 * Answers which machine the game runs on and what time it is, out of one shared state that is
 * filled on first use. The identifier is read from the data directory, or made and written there
 * when the stored line is not valid, then served from memory while that directory stays the same.
 * The time is a captured tick count plus the real time elapsed since the capture.
 */
#include "engine/device.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <optional>
#include <random>
#include <system_error>

#include "engine/data_dir.h"
#include "engine/hex.h"
#include "engine/log.h"
#include "engine/time.h"

namespace engine {
namespace {

constexpr std::size_t kIdentifierLength = 32;
constexpr double kTicksPerSecond = 1e7;

struct DeviceState {
    // The directory the cached identifier belongs to, compared on each query so that a change
    // through DataDir::Set takes effect at the next one.
    std::filesystem::path identifierDirectory;
    std::string identifier;
    std::optional<std::string> model;
    bool startTaken = false;
    std::int64_t startTicks = 0;
    double startRealtime = 0.0;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

bool IsIdentifier(const std::string& text) {
    if (text.size() != kIdentifierLength) {
        return false;
    }
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

// From the system's entropy source, not engine::Random: making the identifier must not move
// the seeded game sequence.
std::string MakeIdentifier() {
    std::random_device entropy;
    std::string text;
    text.reserve(kIdentifierLength);
    // Each draw gives eight digits, lowest four bits first, so four draws fill the 32: 0x1234abcd
    // would add "dcba4321".
    while (text.size() < kIdentifierLength) {
        std::uint32_t bits = entropy();
        for (int i = 0; i < 8 && text.size() < kIdentifierLength; ++i) {
            text.push_back(Hex::LowerDigit(bits));
            bits >>= 4;
        }
    }
    return text;
}

std::string ReadFirstLine(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    // A file that can not be read leaves the line empty. Trailing blanks and the '\r' of a Windows
    // line ending are dropped, so they do not make a stored identifier invalid.
    while (!line.empty() &&
           (line.back() == ' ' || line.back() == '\n' || line.back() == '\r' || line.back() == '\t')) {
        line.pop_back();
    }
    return line;
}

// Written beside and renamed into place, so a killed process never leaves half an id.
bool WriteIdentifier(const std::filesystem::path& path, const std::string& identifier) {
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        std::ofstream file(temporary, std::ios::out | std::ios::trunc);
        file << identifier << '\n';
        // Flushed and checked before the rename, so a failed write, as on a full disk, leaves the
        // existing file in place.
        if (!file.flush()) {
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    return !error;
}

}  // namespace

std::string Device::UniqueIdentifier() {
    DeviceState& state = State();
    const std::filesystem::path directory = DataDir::Path();
    if (!state.identifier.empty() && directory == state.identifierDirectory) {
        return state.identifier;
    }
    const std::filesystem::path path = directory / "device_id";
    std::string identifier = ReadFirstLine(path);
    // Covers a missing, cut-off or edited file. When the new identifier can not be written it is
    // still cached below, so it holds until the directory changes or the process ends.
    if (!IsIdentifier(identifier)) {
        identifier = MakeIdentifier();
        if (!WriteIdentifier(path, identifier)) {
            Log::Error("Can not write the device identifier to '{0}'.", path.string());
        }
    }
    state.identifierDirectory = directory;
    state.identifier = identifier;
    return identifier;
}

std::string Device::Model() {
    DeviceState& state = State();
    if (!state.model) {
        const std::string product = ReadFirstLine("/sys/devices/virtual/dmi/id/product_name");
        state.model = product.empty() ? std::string("Desktop") : product;
    }
    return *state.model;
}

void Device::CaptureStartTime() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    SetStartTime(
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>>(sinceEpoch)
            .count());
}

void Device::SetStartTime(std::int64_t ticks) {
    DeviceState& state = State();
    state.startTaken = true;
    state.startTicks = ticks;
    // Belongs to the ticks just stored: elapsed time is counted from this reading, so the two must
    // be taken together.
    state.startRealtime = Time::RealtimeSinceStartup();
}

std::int64_t Device::SystemUtcTicks() {
    DeviceState& state = State();
    if (!state.startTaken) {
        CaptureStartTime();
    }
    const double elapsed = Time::RealtimeSinceStartup() - state.startRealtime;
    // Rounded to the nearest tick: 1.5 s elapsed adds 15,000,000.
    return state.startTicks + static_cast<std::int64_t>(std::llround(elapsed * kTicksPerSecond));
}

}  // namespace engine
