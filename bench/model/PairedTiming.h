#pragma once

// Ours beside a bare baseline doing the same work, in one run: each pair times both sides, the
// side that goes first alternating from pair to pair, so both see the same load of a shared
// machine and neither always profits from caches the other warmed. The figures are the medians
// of each side and the median of the pairs' own ratios (ours / bare), which stays steady when the
// machine's load changes between pairs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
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

  // One pair: `ours` and `bare` set up what they need and return the milliseconds of their timed
  // part. Even pairs run ours first, odd pairs bare first.
  template <class Ours, class Bare>
  void pair(Ours &&ours, Bare &&bare) {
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
  }

  // `warmup` pairs not recorded, then `count` recorded pairs.
  template <class Ours, class Bare>
  void pairs(int count, Ours &&ours, Bare &&bare, int warmup = 1) {
    for (int i = 0; i < warmup; ++i) {
      ours();
      bare();
    }
    for (int i = 0; i < count; ++i) pair(ours, bare);
  }

  // One pair as one benchmark iteration; the iteration's manual time is ours.
  template <class Ours, class Bare>
  void run(benchmark::State &state, Ours &&ours, Bare &&bare) {
    pair(ours, bare);
    state.SetIterationTime(m_ours.back() / 1000.0);
  }

  size_t size() const { return m_ours.size(); }
  double ours() const { return median(m_ours); }
  double bare() const { return median(m_bare); }
  double ratio() const { return median(m_ratios); }

  // Prints "what: ours .. ms, bare .. ms, ratio .. (n pairs)", with the aim when one is given.
  void print(const char *what, std::optional<double> aim = std::nullopt) const {
    if (m_ours.empty()) return;
    std::printf("%s: ours %.2f ms, bare %.2f ms, ratio %.2f", what, ours(), bare(), ratio());
    if (aim) std::printf(" (aim at most %.1f)", *aim);
    std::printf(" (%zu pairs)\n", m_ours.size());
    std::fflush(stdout);
  }

  // Sets the benchmark's counters and prints as `print` does.
  void report(benchmark::State &state, const char *what, std::optional<double> aim = std::nullopt) const {
    if (m_ours.empty()) return;
    state.counters["ours_ms"] = ours();
    state.counters["bare_ms"] = bare();
    state.counters["ratio"] = ratio();
    if (aim) state.counters["aim"] = *aim;
    print(what, aim);
  }

  static double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  }

private:
  std::vector<double> m_ours, m_bare, m_ratios;
};
