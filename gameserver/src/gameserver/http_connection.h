// One client connection: reads each request within the limits, hands it to the request pool and
// writes the reply; closes after any refusal. Its steps run one at a time: on the connection
// threads (through its strand) while it waits for the socket, on a pool thread from the command to
// the reply and the next read's start, which saves a hand-off back per request.
#pragma once

#include <array>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "gameserver/header_guard.h"
#include "gameserver/http_exchange.h"
#include "gameserver/http_listener.h"

namespace gameserver {

class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
  public:
    HttpConnection(boost::asio::ip::tcp::socket socket, std::shared_ptr<HttpListener> listener);
    ~HttpConnection();
    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;

    void Start();

  private:
    using Parser = boost::beast::http::request_parser<boost::beast::http::string_body>;

    // A fresh parser and header guard for the next request on the connection.
    void BeginRequest();
    // After a kept-alive reply: the next request may already be buffered, else the idle limit runs.
    void NextRequest();
    void Read();
    void OnRead(const boost::system::error_code& error, std::size_t bytes);
    // The first byte of a request starts its time limit.
    void Receiving();
    // Feeds the buffered bytes to the parser; refuses, dispatches, or reads on.
    void Parse();
    std::optional<HttpRefusal> CheckHeader() const;
    void Dispatch();
    // Sends the reply at once where the socket takes it, else through the strand; then goes on
    // with the next request or lingers.
    void Reply(int status, const std::string& body, bool keepAlive);
    void Replied(bool keepAlive);
    void Refuse(HttpRefusal refusal);
    // Stops sending, then reads and drops what the client still sends for a short while, so that it
    // gets the reply rather than a reset; no byte of it is parsed.
    void Linger();
    void Discard();

    std::shared_ptr<HttpListener> m_Listener;
    const HttpLimits& m_Limits;
    boost::beast::tcp_stream m_Stream;
    boost::beast::flat_buffer m_Buffer;
    HeaderGuard m_Guard;
    std::optional<Parser> m_Parser;
    bool m_Receiving = false;      // the current request's first byte has come
    bool m_HeaderChecked = false;  // the current request's header passed CheckHeader
    std::string m_Reply;           // the reply's bytes while they go out
    std::array<char, 4096> m_Discard{};
    std::size_t m_Discarded = 0;
};

}  // namespace gameserver
