#pragma once
// The rule every designer's step table follows: each row whose threshold has been passed
// overwrites the current values, in array order, so the last passed row wins. A table with no
// passed row leaves the configured values as they are.

#include <vector>

namespace burrow {

// Hands every row whose afterLevelIndex is below `counter` to `apply`, in array order.
template <class Row, class Apply>
void ApplyPassedSteps(const std::vector<Row>& table, int counter, Apply&& apply) {
  for (const Row& row : table)
    if (row.afterLevelIndex < counter) apply(row);
}

}  // namespace burrow
