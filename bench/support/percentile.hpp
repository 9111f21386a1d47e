#pragma once
// The nearest-rank percentile of a list of samples (p in 0..1; 1 is the largest).

#include <algorithm>
#include <cmath>
#include <vector>

namespace burrow_bench {

inline double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(std::ceil(p * static_cast<double>(v.size())) - 1);
  return v[std::min(i, v.size() - 1)];
}

}  // namespace burrow_bench
