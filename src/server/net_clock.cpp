#include "server/net_clock.h"

#include <utility>

#include "engine/device.h"

namespace zorvek {
namespace {

std::int64_t GameClockMillis() {
    return engine::Device::SystemUtcTicks() / 10000;
}

NetClock::Source& CurrentSource() {
    static NetClock::Source source = GameClockMillis;
    return source;
}

}  // namespace

std::int64_t NetClock::NowMillis() {
    return CurrentSource()();
}

NetClock::Source NetClock::SetSource(Source source) {
    Source previous = std::move(CurrentSource());
    CurrentSource() = source ? std::move(source) : Source(GameClockMillis);
    return previous;
}

}  // namespace zorvek
