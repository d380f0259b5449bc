// Cost of the web-request module on the frame: the per-frame poll with requests in flight, a
// whole loopback round trip measured in frames, and the network wait of an unpaced frame against
// one that sleeps a whole millisecond between polls.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/event/event_component.h"
#include "framework/event/event_handler.h"
#include "framework/framework_events.h"
#include "framework/web_request/web_request_component.h"

namespace {

// A loopback server whose "/hold" answers only once released, so requests stay in flight.
class Server {
  public:
    Server() {
        m_Server.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.body, "text/plain");
        });
        m_Server.Get("/hold", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(m_Mutex);
            m_Released.wait(lock, [this] { return m_Release; });
            response.set_content("done", "text/plain");
        });
        m_Server.new_task_queue = [] { return new httplib::ThreadPool(64); };
        // Without it the server's reply waits on delayed acknowledgements, not on this module.
        m_Server.set_tcp_nodelay(true);
        m_Port = m_Server.bind_to_any_port("127.0.0.1");
        m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
        while (!m_Server.is_running()) std::this_thread::yield();
    }
    ~Server() {
        {
            std::lock_guard lock(m_Mutex);
            m_Release = true;
        }
        m_Released.notify_all();
        m_Server.stop();
        m_Thread.join();
    }
    std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(m_Port) + path; }

  private:
    httplib::Server m_Server;
    std::mutex m_Mutex;
    std::condition_variable m_Released;
    bool m_Release = false;
    int m_Port = 0;
    std::thread m_Thread;
};

struct Answers {
    int count = 0;
    void OnAnswer(const void*, const framework::GameEventArgs&) { ++count; }
};

// One frame's poll while `range(0)` requests wait on the server: what the frame pays for them.
void BM_PollWithRequestsInFlight(benchmark::State& state) {
    Server server;
    framework::EventComponent events;
    framework::WebRequestComponent web(events);
    for (int i = 0; i < state.range(0); ++i) web.AddWebRequest(server.Url("/hold"));
    // Let the connections open before timing.
    const auto settle = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    while (std::chrono::steady_clock::now() < settle) web.Update(0.0f, 0.0f);
    for (auto _ : state) web.Update(0.0f, 0.0f);
    state.counters["in_flight"] = static_cast<double>(web.WaitingCount());
    web.Shutdown();
}
BENCHMARK(BM_PollWithRequestsInFlight)->Arg(0)->Arg(1)->Arg(32);

// A POST from AddWebRequest to its success event, polling as a frame loop would (without sleeping).
void BM_LoopbackRoundTrip(benchmark::State& state) {
    Server server;
    framework::EventComponent events;
    framework::WebRequestComponent web(events);
    Answers answers;
    events.Subscribe(framework::WebRequestSuccessEventArgs::EventId,
                     framework::EventHandler(&answers, &Answers::OnAnswer));
    const std::string body = "requestMsg=" + std::string(400, 'x');
    const std::vector<std::uint8_t> bytes(body.begin(), body.end());
    long long polls = 0;
    for (auto _ : state) {
        const int before = answers.count;
        web.AddWebRequest(server.Url("/echo"), bytes);
        while (answers.count == before) {
            web.Update(0.0f, 0.0f);
            events.Update();
            ++polls;
        }
    }
    state.counters["polls_per_request"] =
        benchmark::Counter(static_cast<double>(polls) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_LoopbackRoundTrip)->Unit(benchmark::kMicrosecond);

// One unpaced frame's wait for a request sent in it. range(0) 1: FinishAll; 0: the reference that
// sleeps a millisecond between polls.
void BM_UnpacedNetworkWait(benchmark::State& state) {
    Server server;
    framework::EventComponent events;
    framework::WebRequestComponent web(events);
    const std::string body = "requestMsg=" + std::string(400, 'x');
    const std::vector<std::uint8_t> bytes(body.begin(), body.end());
    const bool polled = state.range(0) == 1;
    for (auto _ : state) {
        web.AddWebRequest(server.Url("/echo"), bytes);
        if (polled) {
            web.FinishAll();
        } else {
            web.Update(0.0f, 0.0f);
            while (web.WaitingCount() > 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                web.Update(0.0f, 0.0f);
            }
        }
        events.Update();
    }
}
BENCHMARK(BM_UnpacedNetworkWait)->ArgName("polled")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
