/*
 * Runs one client connection as a chain of asynchronous steps: read bytes, hold them to the header
 * limits, parse, run the command on the listener's pool, reply, then start on the next request or
 * close. Each pending step holds a shared pointer to the connection, so a path that starts nothing
 * further lets the object go and the socket with it. The guard sees new bytes before the parser
 * does, and the parser is replaced for each request while the buffer carries over, since it may
 * already hold the next one.
 */
#include "gameserver/http_connection.h"

#include <fmt/format.h>
#include <sys/socket.h>

#include <algorithm>
#include <boost/asio/buffer.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/status.hpp>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <string_view>
#include <utility>

namespace gameserver {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

namespace {

// Bytes asked of the socket at a time.
constexpr std::size_t kReadSize = 4096;
// How long, and how much, a refused client may go on sending before the connection is cut.
constexpr auto kLingerTime = std::chrono::seconds(1);
constexpr std::size_t kLingerBytes = 1024 * 1024;

constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

// Parser errors other than the two limits all count as a malformed request.
HttpRefusal RefusalOf(const beast::error_code& error) {
    if (error == http::error::body_limit) {
        return HttpRefusal::BodyTooLarge;
    }
    if (error == http::error::header_limit) {
        return HttpRefusal::HeaderTooLarge;
    }
    return HttpRefusal::Malformed;
}

// Too many lines and one overlong header line share a refusal. Reading and Complete give none, and
// the caller goes on to parse.
std::optional<HttpRefusal> RefusalOf(HeaderGuard::Verdict verdict) {
    switch (verdict) {
        case HeaderGuard::Verdict::RequestLineTooLong:
            return HttpRefusal::RequestLineTooLong;
        case HeaderGuard::Verdict::HeaderLineTooLong:
        case HeaderGuard::Verdict::TooManyHeaders:
            return HttpRefusal::HeaderTooLarge;
        case HeaderGuard::Verdict::Reading:
        case HeaderGuard::Verdict::Complete:
            break;
    }
    return std::nullopt;
}

}  // namespace

// Members are initialised in declaration order, so m_Listener and then m_Limits must be declared
// ahead of those built from them. The buffer has room for the largest header plus one full read.
HttpConnection::HttpConnection(asio::ip::tcp::socket socket, std::shared_ptr<HttpListener> listener)
    : m_Listener(std::move(listener)),
      m_Limits(m_Listener->Limits()),
      m_Stream(std::move(socket)),
      m_Buffer(m_Limits.MaxHeaderBytes() + kReadSize),
      m_Guard(m_Limits) {}

// Runs once the last handler holding the connection is gone, and tells the listener so.
HttpConnection::~HttpConnection() {
    m_Listener->Released();
}

// The object must already be owned by a shared_ptr, because Read calls shared_from_this.
void HttpConnection::Start() {
    // A new connection is there to send a request: its time limit runs from now.
    BeginRequest();
    // Set here so that OnRead does not restart the time limit when the first bytes come in.
    m_Receiving = true;
    m_Stream.expires_after(m_Limits.mRequestTime);
    Read();
}

// A parser handles a single message, so a fresh one is made, and its limits are set before it is
// given any bytes.
void HttpConnection::BeginRequest() {
    m_Guard.Reset();
    m_Parser.emplace();
    m_Parser->header_limit(static_cast<std::uint32_t>(m_Limits.MaxHeaderBytes()));
    m_Parser->body_limit(m_Limits.mMaxBody);
    // The header is checked before any of the body is taken.
    m_Parser->eager(false);
    m_Receiving = false;
    m_HeaderChecked = false;
}

// Bytes left in the buffer belong to a request sent before the last reply. The guard stopped
// looking at the end of the previous header, so they are all fed to it now, from the start of the
// new request. With an empty buffer the idle limit applies instead.
void HttpConnection::NextRequest() {
    BeginRequest();
    if (m_Buffer.size() == 0) {
        m_Stream.expires_after(m_Limits.mIdleTime);
        Read();
        return;
    }
    Receiving();
    const auto* data = static_cast<const char*>(m_Buffer.data().data());
    if (const std::optional<HttpRefusal> refusal = RefusalOf(m_Guard.Feed({data, m_Buffer.size()}))) {
        Refuse(*refusal);
        return;
    }
    Parse();
}

void HttpConnection::Read() {
    const std::size_t room = m_Buffer.max_size() - m_Buffer.size();
    // The buffer is full of bytes the parser could not use, and a read of zero bytes would make no
    // progress.
    if (room == 0) {
        Refuse(HttpRefusal::HeaderTooLarge);
        return;
    }
    m_Stream.async_read_some(m_Buffer.prepare(std::min(room, kReadSize)),
                             [self = shared_from_this()](const beast::error_code& error, std::size_t bytes) {
                                 self->OnRead(error, bytes);
                             });
}

void HttpConnection::OnRead(const beast::error_code& error, std::size_t bytes) {
    // The client closed, reset, or ran out of time (the stream then closed the socket).
    if (error) {
        return;
    }
    m_Buffer.commit(bytes);
    // The first bytes of a follow-up request switch from the idle limit to the request limit.
    // Later reads do not extend it, so a client cannot hold the connection by trickling bytes.
    if (!m_Receiving) {
        Receiving();
    }
    // The guard keeps running counts, so it is given only the bytes just committed; feeding older
    // ones again would count them twice.
    const auto* end = static_cast<const char*>(m_Buffer.data().data()) + m_Buffer.size();
    if (const std::optional<HttpRefusal> refusal = RefusalOf(m_Guard.Feed({end - bytes, bytes}))) {
        Refuse(*refusal);
        return;
    }
    Parse();
}

void HttpConnection::Receiving() {
    m_Receiving = true;
    m_Stream.expires_after(m_Limits.mRequestTime);
}

// With eager off the parser stops after the header, which is checked once; eager is then turned on
// and the loop goes on through the body. It leaves by dispatching, refusing, awaiting the interim
// reply or reading more.
void HttpConnection::Parse() {
    while (m_Buffer.size() > 0 || m_Parser->is_done()) {
        beast::error_code error;
        const std::size_t used = m_Parser->is_done() ? 0 : m_Parser->put(m_Buffer.data(), error);
        m_Buffer.consume(used);
        // Not a failure but a call for more bytes, so it is tested before the other errors.
        if (error == http::error::need_more) {
            break;
        }
        if (error) {
            Refuse(RefusalOf(error));
            return;
        }
        if (m_Parser->is_header_done() && !m_HeaderChecked) {
            m_HeaderChecked = true;
            if (const std::optional<HttpRefusal> refusal = CheckHeader()) {
                Refuse(*refusal);
                return;
            }
            m_Parser->eager(true);
            if (!m_Parser->is_done() &&
                beast::iequals(m_Parser->get()[http::field::expect], "100-continue")) {
                // The client may hold its body back until it sees this reply. Parsing resumes in
                // the handler, and the return keeps a second operation from starting meanwhile.
                asio::async_write(m_Stream, asio::buffer(kContinue.data(), kContinue.size()),
                                  [self = shared_from_this()](const beast::error_code& written, std::size_t) {
                                      if (!written) {
                                          self->Parse();
                                      }
                                  });
                return;
            }
        }
        if (m_Parser->is_done()) {
            Dispatch();
            return;
        }
        // Without progress the same bytes would be offered again without end.
        if (used == 0) {
            break;
        }
    }
    Read();
}

std::optional<HttpRefusal> HttpConnection::CheckHeader() const {
    const auto& header = m_Parser->get();
    // The parser takes a repeated or listed length when the values agree; a proxy in front might not.
    const auto lengths = header.count(http::field::content_length);
    // Two separate fields are caught by the count, and a single "5, 5" by its comma.
    if (lengths > 1 ||
        (lengths == 1 && header[http::field::content_length].find(',') != beast::string_view::npos)) {
        return HttpRefusal::Malformed;
    }
    // A request whose coding is not chunked has no length it could be read by.
    if (header.count(http::field::transfer_encoding) > 0 && !m_Parser->chunked()) {
        return HttpRefusal::Malformed;
    }
    return std::nullopt;
}

// The body is moved out, but the parser stays in place because Reply still reads the request's
// version from it.
void HttpConnection::Dispatch() {
    auto& message = m_Parser->get();
    HttpRequest request{message.method() == http::verb::post, std::string(message.target()),
                        std::move(message.body())};
    const bool keepAlive = message.keep_alive();
    // Nothing of this connection is pending on its strand while the command runs.
    asio::post(m_Listener->Pool(), [self = shared_from_this(), request = std::move(request), keepAlive] {
        const HttpResponse response = self->m_Listener->Serve(request);
        // Any status other than 200 closes the connection, whatever the client asked for.
        self->Reply(response.mStatus, response.mBody, keepAlive && response.mStatus == 200);
    });
}

// The text is kept in a member because an asynchronous write may still need it after this function
// returns. Keep-alive is spelt out for HTTP/1.0, where closing is the default; HTTP/1.1 needs a
// header only to close.
void HttpConnection::Reply(int status, const std::string& body, bool keepAlive) {
    const bool http10 = m_Parser->get().version() == 10;
    const beast::string_view reason = http::obsolete_reason(static_cast<http::status>(status));
    m_Reply = fmt::format("HTTP/1.{} {} {}\r\nContent-Type: application/json\r\nContent-Length: {}\r\n{}\r\n",
                          http10 ? 0 : 1, status, std::string_view(reason.data(), reason.size()), body.size(),
                          !keepAlive ? "Connection: close\r\n"
                          : http10   ? "Connection: keep-alive\r\n"
                                     : "");
    m_Reply += body;
    // Tries to send at once from the current thread, without blocking. MSG_NOSIGNAL turns a write
    // to a closed connection into an error instead of a SIGPIPE that could end the process.
    const ssize_t sent = ::send(m_Stream.socket().native_handle(), m_Reply.data(), m_Reply.size(),
                                MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent == static_cast<ssize_t>(m_Reply.size())) {
        Replied(keepAlive);
        return;
    }
    if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
        return;
    }
    // The socket's buffer is full: the rest goes out as the client reads, within the time limit.
    const std::size_t done = sent > 0 ? static_cast<std::size_t>(sent) : 0;
    // Posted because this may be a pool thread, while the stream's timer and write belong on its
    // own executor. If 500 of 800 bytes went out, the write starts at 500 and sends the remaining
    // 300.
    asio::post(m_Stream.get_executor(), [self = shared_from_this(), done, keepAlive] {
        self->m_Stream.expires_after(self->m_Limits.mRequestTime);
        asio::async_write(self->m_Stream,
                          asio::buffer(self->m_Reply.data() + done, self->m_Reply.size() - done),
                          [self, keepAlive](const beast::error_code& error, std::size_t) {
                              if (!error) {
                                  self->Replied(keepAlive);
                              }
                          });
    });
}

void HttpConnection::Replied(bool keepAlive) {
    if (keepAlive) {
        NextRequest();
    } else {
        Linger();
    }
}

void HttpConnection::Refuse(HttpRefusal refusal) {
    // A header refused by the guard may or may not have had its request line parsed yet; it gets no
    // target, so that the reply does not depend on how the bytes came in.
    const bool headerRead = refusal == HttpRefusal::BodyTooLarge || refusal == HttpRefusal::Malformed;
    const beast::string_view target = headerRead ? m_Parser->get().target() : beast::string_view();
    Reply(HttpStatusOf(refusal), m_Listener->RefusalBody(refusal, {target.data(), target.size()}), false);
}

// Ends the sending side first, so the client sees the reply is complete, then reads on for a
// while. Closing with unread input can make TCP reset the connection and lose the reply before the
// client has read it.
void HttpConnection::Linger() {
    beast::error_code ignored;
    m_Stream.socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
    m_Stream.expires_after(kLingerTime);
    Discard();
}

// The time limit set in Linger covers all these reads together. An error, the client's close or 1
// MiB discarded ends the chain and releases the connection.
void HttpConnection::Discard() {
    m_Stream.async_read_some(asio::buffer(m_Discard),
                             [self = shared_from_this()](const beast::error_code& error, std::size_t bytes) {
                                 self->m_Discarded += bytes;
                                 if (!error && self->m_Discarded < kLingerBytes) {
                                     self->Discard();
                                 }
                             });
}

}  // namespace gameserver
