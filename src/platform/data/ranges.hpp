#pragma once
// The ranges designer numbers share, for TypeRegistry's range(): a file may give any number in
// them, both ends included. Kept wide: they catch a slip of the keyboard (a minus sign, three
// zeros too many), not a designer's taste.

#include "platform/data/type_registry.hpp"

namespace platform::ranges {

inline constexpr NumberRange kSeconds{0, 3600};          // [s] durations, delays, periods
inline constexpr NumberRange kSize{0, 100000};           // [world units] extents, radii, widths
inline constexpr NumberRange kPosition{-100000, 100000}; // [world units] points and offsets
inline constexpr NumberRange kSpeed{0, 10000};           // [units per second] how fast
inline constexpr NumberRange kShare{0, 1};               // a share of the whole: 0 to 1
inline constexpr NumberRange kDegrees{-360, 360};        // [°] angles
inline constexpr NumberRange kPixels{0, 16384};          // [canvas units] sizes on the canvas
inline constexpr NumberRange kCanvasPoint{-100000, 100000};  // [canvas units] offsets
inline constexpr NumberRange kCoins{0, 1e15};            // prices and amounts of money
inline constexpr NumberRange kLevel{0, 99999};           // level numbers, as --level takes them

}  // namespace platform::ranges
