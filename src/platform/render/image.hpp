#pragma once
// An RGBA8 picture in memory, rows from the top: a frame read back from the GPU.

#include <cstdint>
#include <vector>

#include "platform/math/math.hpp"

namespace platform {

struct Rgba8 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

struct Image {
  int width = 0;                    // [px]
  int height = 0;                   // [px]
  std::vector<std::uint8_t> pixels;  // width × height × 4 bytes, top row first

  [[nodiscard]] bool empty() const noexcept { return width <= 0 || height <= 0; }
  // (0, 0) is the top-left pixel.
  [[nodiscard]] Rgba8 at(int x, int y) const noexcept {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
  }
};

}  // namespace platform
