/*
 * Owns the threads of the HTTP layer: some run the io_context that drives the sockets, a separate
 * pool runs the handlers. Start binds first and creates threads only if that worked; Stop takes
 * everything down in a fixed order and also runs from the destructor. A stopped server cannot be
 * started again, as the listener stays closed.
 */
#include "gameserver/http_server.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/thread_pool.hpp>
#include <thread>
#include <vector>

#include "gameserver/http_listener.h"

namespace gameserver {

namespace asio = boost::asio;

struct HttpServer::Runtime {
    Runtime(HttpLimits limits, HttpHandlers handlers, int ioThreads, int workers)
        : mIoThreads(ioThreads > 0 ? ioThreads : 1),
          mPool(static_cast<std::size_t>(workers > 0 ? workers : 1)),
          mListener(std::make_shared<HttpListener>(mIo, mPool, limits, std::move(handlers))) {}

    // Declared first, so it goes last: connections still queued in it end with it.
    asio::io_context mIo;
    // At least 1, like the pool's size: with no thread, nothing would be served.
    int mIoThreads;
    asio::thread_pool mPool;
    std::shared_ptr<HttpListener> mListener;
    std::vector<std::thread> mThreads;
};

HttpServer::HttpServer(HttpLimits limits, HttpHandlers handlers, int ioThreads, int workers)
    : m_Runtime(std::make_unique<Runtime>(limits, std::move(handlers), ioThreads, workers)) {}

HttpServer::~HttpServer() {
    Stop();
}

int HttpServer::Start(const std::string& host, int port, std::string& error) {
    Runtime& runtime = *m_Runtime;
    const int bound = runtime.mListener->Listen(host, port, error);
    if (bound == 0) {
        return 0;
    }
    // Queues the first accept before the threads start, since run() returns at once when the
    // io_context has no work.
    runtime.mListener->Run();
    for (int i = 0; i < runtime.mIoThreads; ++i) {
        runtime.mThreads.emplace_back([&runtime] { runtime.mIo.run(); });
    }
    return bound;
}

void HttpServer::Stop() {
    Runtime& runtime = *m_Runtime;
    runtime.mListener->Close();
    // Requests still queued are dropped; join then waits for the running ones, which may still use
    // the io_context, so that is stopped afterwards.
    runtime.mPool.stop();
    runtime.mPool.join();
    runtime.mIo.stop();
    for (std::thread& thread : runtime.mThreads) {
        thread.join();
    }
    runtime.mThreads.clear();
    // Touches the acceptor outside its strand, which is allowed only now that the threads are
    // joined.
    runtime.mListener->CloseSocket();
}

}  // namespace gameserver
