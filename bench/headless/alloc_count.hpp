#pragma once
// Heap allocations counted by a replaced C allocator (alloc_count.cpp), split by the
// frame phase that was running when they were made (set only while a FrameProfile is on).

#include <array>
#include <cstdint>

#include "platform/scene/frame_profile.hpp"

namespace burrow_bench {

struct AllocCounts {
  std::array<std::uint64_t, static_cast<std::size_t>(platform::FramePhase::Count)> count{};
  std::array<std::uint64_t, static_cast<std::size_t>(platform::FramePhase::Count)> bytes{};

  [[nodiscard]] std::uint64_t total_count() const;
  [[nodiscard]] std::uint64_t total_bytes() const;
};

// Everything counted since the program started (single game thread: other threads' allocations
// count in the phase the game thread is in).
[[nodiscard]] AllocCounts alloc_counts();
[[nodiscard]] AllocCounts operator-(const AllocCounts& a, const AllocCounts& b);

}  // namespace burrow_bench
