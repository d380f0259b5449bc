// What the HTTP layer hands to the server above it and gets back: a request read whole, its reply,
// and the refusals it makes on its own.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace gameserver {

struct HttpRequest {
    bool mPost = false;
    std::string mTarget;  // as sent: path and query
    std::string mBody;
};

struct HttpResponse {
    int mStatus = 200;
    std::string mBody;  // sent as application/json
};

// A request refused before it was read whole; the connection is closed after the reply.
enum class HttpRefusal {
    RequestLineTooLong,  // 414
    HeaderTooLarge,      // 431: a header line too long, or too many of them
    BodyTooLarge,        // 413: declared or sent
    Malformed,           // 400: bad framing, a duplicate or malformed Content-Length
};

constexpr int HttpStatusOf(HttpRefusal refusal) {
    switch (refusal) {
        case HttpRefusal::RequestLineTooLong:
            return 414;
        case HttpRefusal::HeaderTooLarge:
            return 431;
        case HttpRefusal::BodyTooLarge:
            return 413;
        case HttpRefusal::Malformed:
            break;
    }
    return 400;
}

struct HttpHandlers {
    // Answers a request; runs on the request pool, so it may wait on the store.
    std::function<HttpResponse(const HttpRequest&)> mServe;
    // The body of a refusal's reply; runs on a connection's thread, so it must be quick. `target`
    // is empty when the request line was not read.
    std::function<std::string(HttpRefusal, std::string_view target)> mRefusalBody;
};

}  // namespace gameserver
