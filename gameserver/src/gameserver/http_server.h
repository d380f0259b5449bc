// The HTTP layer: serves requests on a few connection threads, hands each one read whole to a
// bounded request pool, and holds every connection to the limits.
#pragma once

#include <memory>
#include <string>

#include "gameserver/http_exchange.h"
#include "gameserver/http_limits.h"

namespace gameserver {

class HttpServer {
  public:
    // `ioThreads` run the connections; `workers` run the handlers, which may wait on the store.
    HttpServer(HttpLimits limits, HttpHandlers handlers, int ioThreads, int workers);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds host:port (0 picks a free port) and serves. The bound port, or 0 with `error` set.
    int Start(const std::string& host, int port, std::string& error);
    // Accepts no more, waits for running handlers and ends every connection. Harmless twice.
    void Stop();

  private:
    struct Runtime;  // keeps Asio out of this header
    std::unique_ptr<Runtime> m_Runtime;
};

}  // namespace gameserver
