/*
 * Binds the listening socket and runs an accept loop that starts one connection per accepted
 * socket while fewer than the cap are open. One accept is outstanding at a time: Accept starts it,
 * Accepted handles the outcome and calls Accept again. The open count and the paused flag have no
 * lock; they are touched on the acceptor's strand, so Run and Released post there instead of
 * acting directly. Listen has to succeed before Run.
 */
#include "gameserver/http_listener.h"

#include <fmt/format.h>

#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>
#include <chrono>
#include <exception>

#include "gameserver/http_connection.h"

namespace gameserver {

namespace asio = boost::asio;
using asio::ip::tcp;

namespace {

// Out of descriptors or memory: accepting again at once would only spin.
bool IsResourceShortage(const boost::system::error_code& error) {
    // ENFILE, the system-wide file table being full, is compared by number because Asio has no
    // name for it.
    return error == asio::error::no_descriptors || error == asio::error::no_buffer_space ||
           error == asio::error::no_memory || error.value() == ENFILE;
}

}  // namespace

// The retry timer shares the acceptor's strand, so its handler may call Accept without a lock. It
// takes the executor from m_Acceptor, which must therefore stay declared before it.
HttpListener::HttpListener(asio::io_context& io, asio::thread_pool& pool, HttpLimits limits,
                           HttpHandlers handlers)
    : m_Io(io),
      m_Pool(pool),
      m_Limits(limits),
      m_Handlers(std::move(handlers)),
      m_Acceptor(asio::make_strand(io)),
      m_Retry(m_Acceptor.get_executor()) {}

// Each step runs only if the one before left `code` clear, so the first failure skips the rest and
// reaches the common exit below.
int HttpListener::Listen(const std::string& host, int port, std::string& error) {
    boost::system::error_code code;
    tcp::resolver resolver(m_Io);
    const auto endpoints = resolver.resolve(host, std::to_string(port),
                                            tcp::resolver::passive | tcp::resolver::numeric_service, code);
    if (!code && endpoints.empty()) {
        code = asio::error::host_not_found;
    }
    if (!code) {
        // Only the first resolved address is bound, even when the host name has several.
        const tcp::endpoint endpoint = endpoints.begin()->endpoint();
        m_Acceptor.open(endpoint.protocol(), code);
        if (!code) {
            // Has to come before bind to have an effect: it lets a restarted server take the port
            // while old connections are still in TIME_WAIT.
            m_Acceptor.set_option(tcp::acceptor::reuse_address(true), code);
        }
        if (!code) {
            m_Acceptor.bind(endpoint, code);
        }
        if (!code) {
            m_Acceptor.listen(asio::socket_base::max_listen_connections, code);
        }
    }
    if (code) {
        error = code.message();
        boost::system::error_code ignored;
        // A half-opened acceptor would make a later Listen fail at open.
        m_Acceptor.close(ignored);
        return 0;
    }
    // Asks the socket for its port, since for port 0 the system chose one.
    return m_Acceptor.local_endpoint(code).port();
}

void HttpListener::Run() {
    asio::post(m_Acceptor.get_executor(), [self = shared_from_this()] { self->Accept(); });
}

// Sets the flag and leaves a pending accept alone; if that one still completes, Accepted sees the
// flag and drops the socket.
void HttpListener::Close() {
    m_Closed = true;
}

void HttpListener::CloseSocket() {
    boost::system::error_code ignored;
    m_Retry.cancel();
    m_Acceptor.close(ignored);
}

void HttpListener::Released() {
    // After Close the count no longer matters, and a connection destroyed along with the
    // io_context must not post new work to it.
    if (m_Closed) {
        return;
    }
    asio::post(m_Acceptor.get_executor(), [self = shared_from_this()] {
        --self->m_Open;
        // Only a paused loop has no accept outstanding; calling Accept in other cases would start
        // a second one. With a cap of 10000, the close that brings the count to 9999 resumes it.
        if (self->m_Paused) {
            self->m_Paused = false;
            self->Accept();
        }
    });
}

HttpResponse HttpListener::Serve(const HttpRequest& request) const {
    try {
        return m_Handlers.mServe(request);
    } catch (const std::exception&) {
        // Out of memory and the like: the request fails, the pool thread goes on.
        return {500, ""};
    }
}

std::string HttpListener::RefusalBody(HttpRefusal refusal, std::string_view target) const {
    return m_Handlers.mRefusalBody(refusal, target);
}

void HttpListener::Accept() {
    if (m_Closed) {
        return;
    }
    if (m_Open >= m_Limits.mMaxConnections) {
        m_Paused = true;
        return;
    }
    // Each socket gets a strand of its own, so one connection's handlers never overlap while
    // different connections run in parallel.
    m_Acceptor.async_accept(
        asio::make_strand(m_Io),
        [self = shared_from_this()](const boost::system::error_code& error, tcp::socket socket) {
            self->Accepted(error, std::move(socket));
        });
}

void HttpListener::Accepted(const boost::system::error_code& error, tcp::socket socket) {
    if (m_Closed || error == asio::error::operation_aborted) {
        return;
    }
    if (IsResourceShortage(error)) {
        m_Retry.expires_after(std::chrono::milliseconds(100));
        m_Retry.async_wait([self = shared_from_this()](const boost::system::error_code& waited) {
            // An error here means that CloseSocket cancelled the wait.
            if (!waited) {
                self->Accept();
            }
        });
        return;
    }
    if (!error) {
        boost::system::error_code ignored;
        // Replies are small single writes; waiting for Nagle's timer would cost each request ~40 ms.
        socket.set_option(tcp::no_delay(true), ignored);
        // Counted before the connection exists, because its end takes one off again through
        // Released.
        ++m_Open;
        std::make_shared<HttpConnection>(std::move(socket), shared_from_this())->Start();
    }
    // Reached after other errors too, such as a client that gave up before it was accepted: one
    // failed accept must not end the loop.
    Accept();
}

}  // namespace gameserver
