// How the benchmarks repeat their races: the machine they run on is shared,
// so one pass says little. Each figure is the median of several passes
// (KV_BENCH_PASSES sets how many), and every pass is timed on both sides of
// a race, statement preparation included.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace benchpasses {

inline int passCount(int fallback = 5) {
  const char* n = std::getenv("KV_BENCH_PASSES");
  int passes = n ? std::atoi(n) : fallback;
  return passes > 0 ? passes : 1;
}

// The middle of the times (the mean of the two middle ones for an even
// number of them); 0 for none.
inline double median(std::vector<double> times) {
  if (times.empty()) return 0;
  std::sort(times.begin(), times.end());
  std::size_t middle = times.size() / 2;
  return times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
}

// The ratio of a race whose sides ran back to back in each pass: the
// median of each pass's own ratio (the SQL time over ours). A pass's two
// sides share the machine's state of that moment, so on a shared machine,
// where one pass can take half again as long as another, the paired ratios
// spread far less than a ratio of the two sides' medians, which may pair
// one side's quiet pass with the other's busy one. `low` and `high` get
// the smallest and the largest of the passes' ratios.
inline double pairedRatio(const std::vector<double>& ours, const std::vector<double>& sql, double* low = nullptr,
                          double* high = nullptr) {
  std::vector<double> ratios;
  for (std::size_t i = 0; i < ours.size() && i < sql.size(); ++i) {
    if (ours[i] > 0) ratios.push_back(sql[i] / ours[i]);
  }
  if (low) *low = ratios.empty() ? 0 : *std::min_element(ratios.begin(), ratios.end());
  if (high) *high = ratios.empty() ? 0 : *std::max_element(ratios.begin(), ratios.end());
  return median(ratios);
}

// Milliseconds `work` takes.
template <class Work>
double millisecondsOf(Work&& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// One line of a race: both medians, their ratio (the SQL time over ours:
// 1.00 is as fast as plain SQL) and the goal, when there is one.
inline void printRace(const std::string& what, const std::vector<double>& ours, const std::vector<double>& sql,
                      double goal = 0) {
  double o = median(ours), s = median(sql);
  std::printf("%-44s ours=%.1f ms sql=%.1f ms ratio=%.2f", what.c_str(), o, s, o > 0 ? s / o : 0.0);
  if (goal > 0) std::printf(" (goal %.2f: %s)", goal, o > 0 && s / o >= goal ? "met" : "not met");
  std::printf(" median of %zu passes\n", ours.size());
}

}  // namespace benchpasses
