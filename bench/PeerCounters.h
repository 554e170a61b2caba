#pragma once
#include <benchmark/benchmark.h>
#include <chrono>

// Puts the mean time of ours and of the peer per iteration (microseconds) and their ratio into
// the benchmark's counters, so that every comparison prints the same three figures.
inline void ReportAgainstPeer(benchmark::State& state, std::chrono::steady_clock::duration ours,
                              std::chrono::steady_clock::duration peer) {
  const double n = static_cast<double>(state.iterations());
  const double oursUs = std::chrono::duration<double, std::micro>(ours).count() / n;
  const double peerUs = std::chrono::duration<double, std::micro>(peer).count() / n;
  state.counters["ours_us"] = oursUs;
  state.counters["peer_us"] = peerUs;
  state.counters["ratio"] = oursUs / peerUs;
}
