#include "server/custom_web_request.h"

#include <utility>

namespace zorvek {
namespace {

// Cleared before the call, so a handler that reaches its own request cannot run twice.
template <typename Handler, typename Event>
void RunOnce(Handler& handler, const Event& e) {
    if (handler) {
        Handler once = std::move(handler);
        handler = nullptr;
        once(e);
    }
}

}  // namespace

CustomWebRequest::CustomWebRequest(std::string url, SucceedHandler onSucceed, FailHandler onFail)
    : OnSucceed(std::move(onSucceed)), OnFail(std::move(onFail)), URL(std::move(url)) {}

void CustomWebRequest::Succeed(const framework::WebRequestSuccessEventArgs& e) {
    RunOnce(OnSucceed, e);
}

void CustomWebRequest::Fail(const framework::WebRequestFailureEventArgs& e) {
    RunOnce(OnFail, e);
}

}  // namespace zorvek
