// Test helper: an httplib server on a free loopback port, and a pump that runs the web requests.
#pragma once

#include <httplib.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "framework/event/event_component.h"
#include "framework/web_request/web_request_component.h"

namespace zorvek::test {

class LoopbackServer {
  public:
    // Routes are added to `server` before Start.
    httplib::Server server;

    void Start() {
        // One request per connection: stopping waits for open connections, and an idle kept-alive
        // one would hold the end of the test for the keep-alive time-out.
        server.set_keep_alive_max_count(1);
        m_Port = server.bind_to_any_port("127.0.0.1");
        m_Thread = std::thread([this] { server.listen_after_bind(); });
        // stop() only reaches a server that runs, so a short test must not stop it earlier.
        while (!server.is_running()) std::this_thread::yield();
    }
    ~LoopbackServer() { Stop(); }

    // Stops listening and waits for the handler in progress, if any, to return.
    void Stop() {
        server.stop();
        if (m_Thread.joinable()) m_Thread.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_Port) + path;
    }

  private:
    int m_Port = 0;
    std::thread m_Thread;
};

// Runs frames (web requests, then the bus) until `done` holds or a generous limit passes; false
// when the limit was reached.
inline bool PumpUntil(framework::WebRequestComponent& web, framework::EventComponent& events,
                      const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        web.Update(0.0f, 0.0f);
        events.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace zorvek::test
