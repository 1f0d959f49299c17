#pragma once
// One timed step among untimed preparation, its times kept for the
// percentiles that a goal names (p99), and the caches of the processor
// emptied as a second of other work would leave them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace treberon::bench {

class StepTimes {
 public:
  // Times `step` once and hands the time to the benchmark (UseManualTime).
  template <typename Step>
  void time(benchmark::State& state, Step step) {
    state.SetIterationTime(measure(step));
  }
  // Times `step` once for the percentiles only; its seconds.
  template <typename Step>
  double measure(Step step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    seconds_.push_back(took.count());
    return took.count();
  }
  // Milliseconds below which `share` of the steps stayed.
  double percentileMs(double share) {
    if (seconds_.empty()) return 0;
    std::sort(seconds_.begin(), seconds_.end());
    const auto index = static_cast<std::size_t>(share * static_cast<double>(seconds_.size() - 1));
    return seconds_[index] * 1000;
  }
  void report(benchmark::State& state, const std::string& prefix = "") {
    state.counters[prefix + "p50_ms"] = percentileMs(0.50);
    state.counters[prefix + "p99_ms"] = percentileMs(0.99);
    state.counters[prefix + "max_ms"] = percentileMs(1.0);
  }

 private:
  std::vector<double> seconds_;
};

// Walks a buffer larger than the last-level cache.
inline void evictCaches() {
  static std::vector<char> buffer(48 << 20);
  for (std::size_t i = 0; i < buffer.size(); i += 64) buffer[i] = static_cast<char>(buffer[i] + 1);
  benchmark::DoNotOptimize(buffer.data());
}

}  // namespace treberon::bench
