// Poll time per frame while 10 requests wait on a slow and a hanging server endpoint.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/engine/headless.h"
#include "platform/net/web_request.h"
#include "tests/platform/net/fixture_server.h"

using namespace engine;

namespace {

// Ten requests are sent at once and frames run until all are done; the samples cover runFrames
// alone, not the sleep between frames.
void BM_PollWhileRequestsWait(benchmark::State& state) {
    FixtureServer fixture;
    // The slow answer comes within the 0.5 total timeout set below and the hanging one does not,
    // so the ten requests mix five of each kind.
    fixture.server.Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        fixture.pause(0.3);
        res.set_content("slow", "text/plain");
    });
    fixture.server.Get("/hang", [&](const httplib::Request&, httplib::Response& res) {
        fixture.pause(60);
        res.set_content("never", "text/plain");
    });
    if (!fixture.start()) {
        state.SkipWithError("the fixture server did not start");
        return;
    }
    std::vector<double> polls;
    for (auto _ : state) {
        // Declared before the requests, so it is destroyed after them.
        Headless h;
        WebOptions quick;
        quick.totalTimeout = 0.5;
        std::vector<WebRequest> requests;
        for (int i = 0; i < 10; ++i)
            requests.push_back(WebRequest::get(fixture.url(i % 2 ? "/hang" : "/slow"), quick));
        for (auto& r : requests) r.send();
        // A request that never finishes ends the wait here and is reported as an error, so it
        // cannot hang the benchmark.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        auto allDone = [&] {
            return std::all_of(requests.begin(), requests.end(), [](auto& r) { return r.isDone(); });
        };
        while (!allDone() && std::chrono::steady_clock::now() < deadline) {
            auto start = std::chrono::steady_clock::now();
            h.runFrames(1);
            polls.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the rest of a frame
        }
        if (!allDone()) state.SkipWithError("requests did not finish");
    }
    // Without samples, polls.back() below would be undefined.
    if (polls.empty()) return;
    std::sort(polls.begin(), polls.end());
    auto at = [&](double q) {
        // The min keeps q = 1 in range; with 400 samples, q = 0.99 reads index 396.
        return polls[std::min(polls.size() - 1, static_cast<size_t>(q * polls.size()))];
    };
    state.counters["frames"] = static_cast<double>(polls.size());
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = polls.back();
}
// One iteration already spans many frames, and the useful figures are the counters rather than the
// iteration time.
BENCHMARK(BM_PollWhileRequestsWait)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
