// The device: a unique identifier kept in the data directory, the model text, and the
// system's UTC clock read once at start.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class Device {
  public:
    // 32 lower-case hex digits, made once per data directory and kept in its file "device_id".
    static std::string UniqueIdentifier();
    // The machine's product name (DMI), or "Desktop" when there is none.
    static std::string Model();

    // Takes the one reading of the system's UTC clock (the app does this at start).
    static void CaptureStartTime();
    // Pretends the UTC clock read `ticks` now (tests, simulations).
    static void SetStartTime(std::int64_t ticks);
    // 100 ns ticks since the Unix epoch: the reading at start, advanced by the engine's
    // real-time counter since then. The system clock is never read again, so changing it
    // after start moves nothing.
    static std::int64_t SystemUtcTicks();
};

}  // namespace engine
