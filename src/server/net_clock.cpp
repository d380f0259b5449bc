/*
 * Keeps the replaceable time source in one function-local static, which reading and replacing
 * share.
 */
#include "server/net_clock.h"

#include <utility>

#include "util/gm_time_utils.h"

namespace zorvek {
namespace {

NetClock::Source& CurrentSource() {
    static NetClock::Source source = GMTimeUtils::CurrentTimeMillis;
    return source;
}

}  // namespace

std::int64_t NetClock::NowMillis() {
    return CurrentSource()();
}

NetClock::Source NetClock::SetSource(Source source) {
    Source previous = std::move(CurrentSource());
    // The fallback keeps the stored source callable, so NowMillis never invokes an empty function.
    CurrentSource() = source ? std::move(source) : Source(GMTimeUtils::CurrentTimeMillis);
    return previous;
}

}  // namespace zorvek
