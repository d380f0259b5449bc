#include "server/server_settings.h"

#include <utility>

namespace zorvek {
namespace {

ServerSettings::Source& CurrentSource() {
    static ServerSettings::Source source;
    return source;
}

}  // namespace

ServerSettings ServerSettings::Current() {
    return CurrentSource() ? CurrentSource()() : ServerSettings{};
}

ServerSettings::Source ServerSettings::SetSource(Source source) {
    Source previous = std::move(CurrentSource());
    CurrentSource() = std::move(source);
    return previous;
}

}  // namespace zorvek
