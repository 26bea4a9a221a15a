#pragma once

// Ours beside a bare baseline in one benchmark: each iteration times both, in alternating order,
// so both see the same load of a shared machine. The row reports the medians and the median of the
// per-iteration ratios, and a summary line goes to stdout when the benchmark ends.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

class PairedTiming {
public:
  // Times `work` (wall clock), in milliseconds.
  template <class Work>
  static double time(Work &&work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }

  // One iteration: `ours` and `bare` set up what they need and return the milliseconds of their
  // timed part. The iteration's manual time is ours.
  template <class Ours, class Bare>
  void run(benchmark::State &state, Ours &&ours, Bare &&bare) {
    double o = 0;
    double b = 0;
    if (m_ours.size() % 2 == 0) {
      o = ours();
      b = bare();
    } else {
      b = bare();
      o = ours();
    }
    m_ours.push_back(o);
    m_bare.push_back(b);
    m_ratios.push_back(b > 0 ? o / b : 0);
    state.SetIterationTime(o / 1000.0);
  }

  // Sets the counters and prints "what: ours .. ms, bare .. ms, ratio .. (aim ..)".
  void report(benchmark::State &state, const char *what, double aim) const {
    if (m_ours.empty()) return;
    const double ours = median(m_ours);
    const double bare = median(m_bare);
    const double ratio = median(m_ratios);
    state.counters["ours_ms"] = ours;
    state.counters["bare_ms"] = bare;
    state.counters["ratio"] = ratio;
    state.counters["aim"] = aim;
    std::printf("%s: ours %.1f ms, bare %.1f ms, ratio %.2f (aim %.1f, %zu pairs)\n", what, ours, bare, ratio, aim,
                m_ours.size());
    std::fflush(stdout);
  }

private:
  static double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  }

  std::vector<double> m_ours, m_bare, m_ratios;
};
