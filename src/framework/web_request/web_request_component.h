// The web-request module: HTTP GET and form POST by serial id, polled once per frame, results on the bus.
#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/framework_component.h"

namespace framework {

class EventComponent;

// Built on libcurl's multi interface: Update advances every transfer without blocking and fires
// WebRequestSuccessEventArgs for an HTTP 2xx answer, WebRequestFailureEventArgs (with the error
// message) for a transport error, a time-out or any other status. Only http and https addresses
// are fetched. A POST carries the given bytes as its body with the content type
// application/x-www-form-urlencoded; no other header, cookie or credential is sent. Every request
// writes a trace line {"kind":"http","method":"POST"|"GET","url":URL,"body":BODY_TEXT}.
class WebRequestComponent final : public FrameworkComponent {
  public:
    static constexpr float kDefaultTimeoutSeconds = 10.0f;

    // `events` must outlive this module.
    explicit WebRequestComponent(EventComponent& events);
    ~WebRequestComponent() override;

    // Transport time-out of requests added from now on, in seconds (at least one millisecond).
    float Timeout() const { return m_Timeout; }
    void SetTimeout(float seconds);

    // Empty postData sends a GET. The answer comes as an event carrying the returned serial id
    // and `userData`.
    int AddWebRequest(std::string webRequestUri, std::vector<std::uint8_t> postData = {},
                      std::any userData = {});
    // Drops a request in flight; no event follows. False when there is no such request.
    bool RemoveWebRequest(int serialId);
    int WaitingCount() const { return static_cast<int>(m_Requests.size()); }

    void Update(float elapseSeconds, float realElapseSeconds) override;
    // Updates until no request is in flight (each then has had its event), sleeping between
    // updates only until a connection has news, a millisecond at most: what an unpaced run does
    // every frame. The transport time-out bounds the wait.
    void FinishAll();
    // Drops every request in flight without events.
    void Shutdown() override;

  private:
    struct Request;
    struct MultiDeleter {
        void operator()(void* multi) const;
    };

    void Finish(Request& request, int curlResult);
    void FireFailure(int serialId, const std::string& uri, std::string errorMessage,
                     const std::any& userData);
    void Drop(std::map<int, std::unique_ptr<Request>>::iterator request);

    EventComponent& m_Events;
    std::unique_ptr<void, MultiDeleter> m_Multi;
    std::map<int, std::unique_ptr<Request>> m_Requests;
    float m_Timeout = kDefaultTimeoutSeconds;
    int m_Serial = 0;
};

}  // namespace framework
