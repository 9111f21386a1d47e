#pragma once
// Slot tables with free lists and generation counters, the pattern behind every weak handle of
// the engine (objects, sequences, timed calls, tweens).

#include <cstdint>
#include <vector>

namespace platform {

// A free index of `items`: a recycled one, or a new default-made element at the end.
template <class T>
[[nodiscard]] std::uint32_t take_slot(std::vector<T>& items, std::vector<std::uint32_t>& free) {
  if (!free.empty()) {
    const std::uint32_t index = free.back();
    free.pop_back();
    return index;
  }
  items.emplace_back();
  return static_cast<std::uint32_t>(items.size() - 1);
}

// The next generation from `counter`, never 0 (0 marks an empty handle), even after it wraps.
[[nodiscard]] inline std::uint32_t next_generation(std::uint32_t& counter) noexcept {
  const std::uint32_t generation = counter++;
  if (counter == 0) counter = 1;
  return generation;
}

}  // namespace platform
