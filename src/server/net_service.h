// The HTTP side of the command queue: posts commands, turns web-request results into reply texts.
#pragma once

#include <string>
#include <unordered_map>

#include "core/zv_instance.h"
#include "framework/event/game_event_args.h"
#include "server/custom_web_request.h"
#include "server/net_data.h"

namespace framework {
class WebRequestComponent;
}

namespace zorvek {

class NetService : public ZVInstance<NetService> {
  public:
    // The web-request module requests go out through instead of the game entry's (tests); null
    // goes back to the game entry's. Without any, a command is not sent (an error is logged) and
    // fails by time-out.
    static void SetWebRequest(framework::WebRequestComponent* module);

    // Subscribes to the web-request success and failure events.
    void InitData() override;

    // Posts one command to the server base address + command + ".action".
    void HttpUrl(NetData& netData);
    // Starts a GET of request.URL; its handlers get the result.
    void CustomRequest(CustomWebRequest request);

    void OnWebRequestSuccess(const void* sender, const framework::GameEventArgs& e);
    void OnWebRequestFailure(const void* sender, const framework::GameEventArgs& e);

    // The game-server base address, read again from the configuration for every request.
    std::string m_serverUrl;
    // Plain downloads in flight, by the web-request module's serial id.
    std::unordered_map<int, CustomWebRequest> CustomWebRequestDict;

  private:
    // Starts a request; 0 when there is no web-request module.
    static int Start(std::string url, std::string body, std::string userData);
};

}  // namespace zorvek
