// Accepts connections up to the cap and starts each one; the connections share it, so that one
// closing lets the next one in.
#pragma once

#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <memory>
#include <string>

#include "gameserver/http_exchange.h"
#include "gameserver/http_limits.h"

namespace gameserver {

class HttpListener : public std::enable_shared_from_this<HttpListener> {
  public:
    HttpListener(boost::asio::io_context& io, boost::asio::thread_pool& pool, HttpLimits limits,
                 HttpHandlers handlers);

    // Binds and listens with the system's largest backlog. The bound port, or 0 with `error` set.
    int Listen(const std::string& host, int port, std::string& error);
    // Starts accepting on the io_context's threads.
    void Run();
    // Accepts no more; call CloseSocket once the io_context's threads are stopped.
    void Close();
    void CloseSocket();
    // Each connection calls this as it ends.
    void Released();

    const HttpLimits& Limits() const { return m_Limits; }
    boost::asio::thread_pool& Pool() { return m_Pool; }
    // The server's answer to a request read whole, made on the request pool.
    HttpResponse Serve(const HttpRequest& request) const;
    std::string RefusalBody(HttpRefusal refusal, std::string_view target) const;

  private:
    void Accept();
    void Accepted(const boost::system::error_code& error, boost::asio::ip::tcp::socket socket);

    boost::asio::io_context& m_Io;
    boost::asio::thread_pool& m_Pool;
    const HttpLimits m_Limits;
    const HttpHandlers m_Handlers;
    // The acceptor's strand also guards m_Open and m_Paused.
    boost::asio::ip::tcp::acceptor m_Acceptor;
    boost::asio::steady_timer m_Retry;
    int m_Open = 0;
    bool m_Paused = false;  // at the cap: accepting again once a connection closes
    std::atomic<bool> m_Closed{false};
};

}  // namespace gameserver
