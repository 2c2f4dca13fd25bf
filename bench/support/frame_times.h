#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace deckrunner::bench {

// Frame times of one repetition in milliseconds, and their percentiles.
class FrameTimes {
 public:
  void Add(double ms) { ms_.push_back(ms); }
  std::size_t count() const { return ms_.size(); }

  // The nearest-rank percentile, `fraction` from 0 to 1; 0 without frames.
  double Percentile(double fraction) const {
    if (ms_.empty()) return 0;
    std::vector<double> sorted = ms_;
    std::sort(sorted.begin(), sorted.end());
    const auto rank =
        static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
  }
  double Median() const { return Percentile(0.5); }

  // The median over repetitions of each repetition's median and 99th percentile.
  struct Summary {
    double median = 0;
    double p99 = 0;
  };
  static Summary Summarise(const std::vector<FrameTimes>& repetitions) {
    std::vector<double> medians, p99s;
    for (const FrameTimes& r : repetitions) {
      medians.push_back(r.Median());
      p99s.push_back(r.Percentile(0.99));
    }
    return {MedianOf(medians), MedianOf(p99s)};
  }

 private:
  static double MedianOf(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
  }

  std::vector<double> ms_;
};

}  // namespace deckrunner::bench
