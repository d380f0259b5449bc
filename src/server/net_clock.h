// The millisecond clock that stamps requests and measures their time-outs.
#pragma once

#include <cstdint>
#include <functional>

namespace zorvek {

class NetClock {
  public:
    using Source = std::function<std::int64_t()>;

    // Milliseconds since the Unix epoch: GMTimeUtils::CurrentTimeMillis unless replaced.
    static std::int64_t NowMillis();
    // Replaces the source (tests step it by hand); an empty source restores the game clock.
    // Returns the source it replaces.
    static Source SetSource(Source source);
};

}  // namespace zorvek
