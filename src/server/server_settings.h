// The build settings the server side reads: the server addresses and the use of server time.
#pragma once

#include <functional>
#include <string>

namespace zorvek {

struct ServerSettings {
    using Source = std::function<ServerSettings()>;

    std::string ServerUrl;
    std::string TestServerUrl;
    // Send to TestServerUrl instead of ServerUrl.
    bool IsDebugTestUrl = false;
    // The daily resets need a known server time.
    bool IsUseNetTime = true;

    // The settings now; read again by every request.
    static ServerSettings Current();
    // Replaces where they come from (tests); an empty source goes back to the game entry's
    // configuration (the defaults above while there is none). Returns the source it replaces.
    static Source SetSource(Source source);
};

}  // namespace zorvek
