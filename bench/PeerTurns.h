#pragma once
// Runs our work and each peer's on the same input by turns, each call timed
// on its own, so that all of them meet the machine in the same state however
// its speed drifts. The benchmark's time is ours; for each peer it reports
// "x_<peer>" (our time over the peer's) and "<peer>_us" (the peer's time
// per call).

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace bench {

struct Peer {
    std::string name;
    std::function<void()> run;
};

inline void RunByTurns(benchmark::State& state, const std::function<void()>& ours,
                       const std::vector<Peer>& peers)
{
    using Clock = std::chrono::steady_clock;
    std::chrono::duration<double> ours_total{};
    std::vector<std::chrono::duration<double>> peer_totals(peers.size());
    for (auto _ : state) {
        const auto start = Clock::now();
        ours();
        const std::chrono::duration<double> spent = Clock::now() - start;
        ours_total += spent;
        for (size_t i = 0; i < peers.size(); ++i) {
            const auto peer_start = Clock::now();
            peers[i].run();
            peer_totals[i] += Clock::now() - peer_start;
        }
        state.SetIterationTime(spent.count());
    }
    const auto calls = static_cast<double>(state.iterations());
    for (size_t i = 0; i < peers.size(); ++i) {
        state.counters["x_" + peers[i].name] = ours_total / peer_totals[i];
        state.counters[peers[i].name + "_us"] = peer_totals[i].count() * 1e6 / calls;
    }
}

}  // namespace bench
