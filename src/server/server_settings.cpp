/*
 * Builds the settings anew on each call, from a replaceable source function or, while that is
 * empty, from the game entry's configuration.
 */
#include "server/server_settings.h"

#include <utility>

#include "startup/config_component.h"
#include "startup/game_entry.h"

namespace zorvek {
namespace {

// The game entry's configuration; the defaults while there is none.
ServerSettings FromConfig() {
    ServerSettings settings;
    if (const ConfigComponent* config = GameEntry::Config()) {
        settings.ServerUrl = config->ServerUrl;
        settings.TestServerUrl = config->TestServerUrl;
        settings.IsDebugTestUrl = config->IsDebugTestUrl;
        settings.IsUseNetTime = config->IsUseNetTime;
    }
    return settings;
}

ServerSettings::Source& CurrentSource() {
    // A local static is built on first use, so it is ready even for callers that run during static
    // initialisation.
    static ServerSettings::Source source;
    return source;
}

}  // namespace

ServerSettings ServerSettings::Current() {
    return CurrentSource() ? CurrentSource()() : FromConfig();
}

ServerSettings::Source ServerSettings::SetSource(Source source) {
    // Handing the returned source back to SetSource restores the earlier state, including an empty
    // one.
    Source previous = std::move(CurrentSource());
    CurrentSource() = std::move(source);
    return previous;
}

}  // namespace zorvek
