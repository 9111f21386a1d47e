#pragma once
// How different two pictures look: both are cut into blocks (small shifts and edge aliasing
// average out), each block's mean colour goes to an approximate CIELAB, and a block whose colour
// moved by more than a just-visible step counts as changed. The share of changed blocks is the
// measure the screenshot check compares against its tolerance.

#include <string>

#include "platform/render/image.hpp"

namespace platform {

struct ImageDifference {
  bool comparable = false;   // false: the sizes differ or a picture is empty
  double changed_share = 0;  // [0..1] blocks whose colour moved by more than the step
  double mean_delta = 0;     // mean ΔE over all blocks (CIE76, about 2.3 is just noticeable)
  double max_delta = 0;      // the largest block ΔE
};

struct DifferenceSettings {
  int block = 8;             // [px] side of a block
  double step = 8;           // ΔE above which a block counts as changed
};

[[nodiscard]] ImageDifference compare_images(const Image& a, const Image& b,
                                             const DifferenceSettings& settings = {});

}  // namespace platform
