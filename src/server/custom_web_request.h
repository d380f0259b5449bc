// A one-shot plain download (the player's avatar picture) carried by NetService.
#pragma once

#include <functional>
#include <string>

#include "framework/framework_events.h"

namespace zorvek {

class CustomWebRequest {
  public:
    using SucceedHandler = std::function<void(const framework::WebRequestSuccessEventArgs& e)>;
    using FailHandler = std::function<void(const framework::WebRequestFailureEventArgs& e)>;

    CustomWebRequest(std::string url, SucceedHandler onSucceed, FailHandler onFail);

    // Each runs its handler at most once.
    void Succeed(const framework::WebRequestSuccessEventArgs& e);
    void Fail(const framework::WebRequestFailureEventArgs& e);

    SucceedHandler OnSucceed;
    FailHandler OnFail;
    std::string URL;
};

}  // namespace zorvek
