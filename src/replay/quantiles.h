#pragma once

#include <vector>

namespace deckrunner {

// The q-quantile (0 to 1) of the values by linear interpolation between the two nearest ranks,
// as spreadsheets compute QUARTILE and MEDIAN: the median of 1, 2, 3, 4 is 2.5, its first
// quartile 1.75. Takes the values by copy and sorts them; 0 for no values.
double Quantile(std::vector<double> values, double q);

}  // namespace deckrunner
