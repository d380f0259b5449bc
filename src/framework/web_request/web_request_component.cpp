/*
 * Runs HTTP transfers on one libcurl multi handle and reports their results as events.
 * AddWebRequest sets up an easy handle and stores its request by serial id; Update drives the
 * transfers and hands each completed one to Finish, which fires the success or failure event and
 * drops the request. RemoveWebRequest and Shutdown drop requests without an event. Transfers
 * advance only inside Update, so it has to be called repeatedly, as FinishAll does in its loop.
 */
#include "framework/web_request/web_request_component.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/trace.h"
#include "framework/event/event_component.h"
#include "framework/framework_events.h"

namespace framework {

namespace {

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};

// libcurl may deliver a body in many pieces, so each is appended. Returning any other count than
// the one received would make libcurl abort the transfer.
std::size_t AppendResponse(char* data, std::size_t size, std::size_t count, void* userp) {
    auto& bytes = *static_cast<std::vector<std::uint8_t>*>(userp);
    bytes.insert(bytes.end(), data, data + size * count);
    return size * count;
}

// The local static makes the global setup run once per process, however many components are built.
void InitCurlOnce() {
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    static_cast<void>(initialised);
}

}  // namespace

// libcurl keeps raw pointers to this object, its response and its error buffer, so it lives on the
// heap and keeps its address when its owner moves into the map.
struct WebRequestComponent::Request {
    int serialId = 0;
    std::string uri;
    std::any userData;
    std::unique_ptr<CURL, EasyDeleter> easy;
    std::vector<std::uint8_t> response;
    std::array<char, CURL_ERROR_SIZE> error{};
};

void WebRequestComponent::MultiDeleter::operator()(void* multi) const {
    curl_multi_cleanup(static_cast<CURLM*>(multi));
}

WebRequestComponent::WebRequestComponent(EventComponent& events) : m_Events(events) {
    InitCurlOnce();
    m_Multi.reset(curl_multi_init());
}

WebRequestComponent::~WebRequestComponent() {
    // Detaches the easy handles while the multi handle still exists.
    Shutdown();
}

void WebRequestComponent::SetTimeout(float seconds) {
    // The lower bound also keeps out zero, which libcurl takes as no time-out at all; FinishAll
    // relies on transfers ending.
    m_Timeout = std::max(seconds, 0.001f);
}

int WebRequestComponent::AddWebRequest(std::string webRequestUri, std::vector<std::uint8_t> postData,
                                       std::any userData) {
    const int serialId = ++m_Serial;
    const bool post = !postData.empty();
    engine::Trace::Emit("http", {{"method", post ? "POST" : "GET"},
                                 {"url", webRequestUri},
                                 {"body", std::string(postData.begin(), postData.end())}});

    auto request = std::make_unique<Request>();
    request->serialId = serialId;
    request->uri = std::move(webRequestUri);
    request->userData = std::move(userData);
    request->easy.reset(curl_easy_init());
    CURL* easy = request->easy.get();
    // A request that fails here or when joining the multi handle still uses up its serial id and
    // gets a failure event, but never enters m_Requests.
    if (easy == nullptr || m_Multi == nullptr) {
        FireFailure(serialId, request->uri, "Can not create a web request.", request->userData);
        return serialId;
    }
    curl_easy_setopt(easy, CURLOPT_URL, request->uri.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Rounded up to whole milliseconds, so 0.0015 seconds becomes 2 and a small value never turns
    // into 0.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::ceil(m_Timeout * 1000.0f)));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &AppendResponse);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request->response);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request->error.data());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());
    if (post) {
        // libcurl sends copied post fields as application/x-www-form-urlencoded.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postData.size()));
        // The size must be set first: libcurl copies that many bytes here, zero bytes included,
        // and would otherwise stop at the first zero. The copy is needed because postData ends
        // with this call while the transfer goes on.
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, postData.data());
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    const CURLMcode added = curl_multi_add_handle(static_cast<CURLM*>(m_Multi.get()), easy);
    if (added != CURLM_OK) {
        FireFailure(serialId, request->uri, curl_multi_strerror(added), request->userData);
        return serialId;
    }
    m_Requests.emplace(serialId, std::move(request));
    return serialId;
}

bool WebRequestComponent::RemoveWebRequest(int serialId) {
    const auto found = m_Requests.find(serialId);
    if (found == m_Requests.end()) return false;
    Drop(found);
    return true;
}

void WebRequestComponent::Update(float, float) {
    if (m_Requests.empty()) return;
    auto* multi = static_cast<CURLM*>(m_Multi.get());
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        char* owner = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
        // Read the result before Finish: removing the handle invalidates the message.
        const CURLcode result = message->data.result;
        // The owner is the Request pointer stored through CURLOPT_PRIVATE when the request was
        // added.
        Finish(*reinterpret_cast<Request*>(owner), result);
    }
}

void WebRequestComponent::FinishAll() {
    Update(0.0f, 0.0f);
    // Tests the map again after each update, so a request added meanwhile is waited for too.
    while (!m_Requests.empty()) {
        // Returns as soon as a socket of a transfer is ready, or when curl's own timer is due.
        curl_multi_poll(static_cast<CURLM*>(m_Multi.get()), nullptr, 0, 1, nullptr);
        Update(0.0f, 0.0f);
    }
}

void WebRequestComponent::Finish(Request& request, int curlResult) {
    const auto found = m_Requests.find(request.serialId);
    const auto result = static_cast<CURLcode>(curlResult);
    long status = 0;
    curl_easy_getinfo(request.easy.get(), CURLINFO_RESPONSE_CODE, &status);
    if (result != CURLE_OK) {
        // The error buffer holds the more detailed text; libcurl may leave it empty, and then the
        // general text for the code is used.
        FireFailure(request.serialId, request.uri,
                    request.error[0] != '\0' ? request.error.data() : curl_easy_strerror(result),
                    request.userData);
    } else if (status < 200 || status > 299) {
        // A completed transfer can still be a failure: 204 passes, 404 does not. Redirects are not
        // followed by default, so a 302 ends here as well.
        FireFailure(request.serialId, request.uri, "HTTP status " + std::to_string(status) + ".",
                    request.userData);
    } else {
        auto e = std::make_unique<WebRequestSuccessEventArgs>();
        e->SerialId = request.serialId;
        e->WebRequestUri = request.uri;
        // Moved rather than copied, as the request is dropped right after the event.
        e->WebResponseBytes = std::move(request.response);
        e->UserData = request.userData;
        m_Events.Fire(this, std::move(e));
    }
    Drop(found);
}

void WebRequestComponent::FireFailure(int serialId, const std::string& uri, std::string errorMessage,
                                      const std::any& userData) {
    auto e = std::make_unique<WebRequestFailureEventArgs>();
    e->SerialId = serialId;
    e->WebRequestUri = uri;
    e->ErrorMessage = std::move(errorMessage);
    e->UserData = userData;
    m_Events.Fire(this, std::move(e));
}

void WebRequestComponent::Drop(std::map<int, std::unique_ptr<Request>>::iterator request) {
    // The handle must leave the multi handle before erase destroys the request, whose deleter
    // cleans the easy handle up.
    curl_multi_remove_handle(static_cast<CURLM*>(m_Multi.get()), request->second->easy.get());
    m_Requests.erase(request);
}

// Calling it again does nothing, since the map is then empty.
void WebRequestComponent::Shutdown() {
    while (!m_Requests.empty()) Drop(m_Requests.begin());
}

}  // namespace framework
