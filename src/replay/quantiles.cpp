/*
 * Computes quantiles from a sorted copy of the values.
 */
#include "replay/quantiles.h"

#include <algorithm>
#include <cmath>

namespace deckrunner {

double Quantile(std::vector<double> values, double q) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  q = std::clamp(q, 0.0, 1.0);
  const double rank = q * static_cast<double>(values.size() - 1);
  const auto below = static_cast<std::size_t>(std::floor(rank));
  // At the highest rank there is no neighbour above, so both indexes meet and the result is the
  // largest value.
  const std::size_t above = std::min(below + 1, values.size() - 1);
  const double share = rank - static_cast<double>(below);
  return values[below] + (values[above] - values[below]) * share;
}

}  // namespace deckrunner
