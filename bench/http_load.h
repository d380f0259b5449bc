// Benchmark helper: keep-alive HTTP clients on threads of their own sending requests to loopback
// ports, each up to a count of requests, all stopping at a time limit; and the report of the rate.
#pragma once

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace bench {

struct HttpLoad {
    // The path and the body of the request `index` of client `thread`.
    using RequestMaker = std::function<std::pair<std::string, std::string>(int thread, int index)>;

    std::int64_t mOk = 0;      // requests answered with success
    std::int64_t mFailed = 0;  // any other answer, or none
    double mSeconds = 0;       // wall time taken

    // Client t speaks to ports[t % ports.size()].
    static HttpLoad Run(const std::vector<int>& ports, int threads, int requestsPerThread,
                        std::chrono::seconds limit, const RequestMaker& make) {
        std::atomic<std::int64_t> ok{0};
        std::atomic<std::int64_t> failed{0};
        const auto start = std::chrono::steady_clock::now();
        const auto deadline = start + limit;
        std::vector<std::thread> clients;
        for (int t = 0; t < threads; ++t) {
            clients.emplace_back([&, t] {
                httplib::Client client("127.0.0.1", ports[static_cast<std::size_t>(t) % ports.size()]);
                client.set_keep_alive(true);
                client.set_tcp_nodelay(true);
                for (int i = 0; i < requestsPerThread && std::chrono::steady_clock::now() < deadline; ++i) {
                    const auto [path, body] = make(t, i);
                    const auto reply = client.Post(path.c_str(), body, "application/x-www-form-urlencoded");
                    const bool good = reply && reply->status == 200 &&
                                      reply->body.find("\"data\":{\"error\":") == std::string::npos;
                    (good ? ok : failed).fetch_add(1, std::memory_order_relaxed);
                }
            });
        }
        for (std::thread& client : clients) {
            client.join();
        }
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        return {ok.load(), failed.load(), elapsed.count()};
    }

    // The run's time and its rate of successes; a run with any failure is marked failed.
    void Report(benchmark::State& state) const {
        state.SetIterationTime(mSeconds);
        state.counters["requests_per_s"] = static_cast<double>(mOk) / mSeconds;
        state.counters["requests"] = static_cast<double>(mOk);
        if (mFailed > 0) {
            state.SkipWithError(fmt::format("{} requests failed", mFailed).c_str());
        }
    }
};

}  // namespace bench
