/*
 * Compares two pictures block by block: each block is averaged to one colour, converted to Lab,
 * and the distance between the two colours feeds the maximum, the mean and the share of changed
 * blocks.
 */
#include "platform/render/image_difference.hpp"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

struct Lab {
  double l = 0, a = 0, b = 0;
};

double linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// The straight piece near zero replaces the cube root where its slope would grow without bound, so
// tiny differences in near-black are not blown up.
double lab_f(double t) {
  return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0;
}

// sRGB (0..1) to CIELAB under D65.
Lab to_lab(double r, double g, double b) {
  r = linear(r), g = linear(g), b = linear(b);
  const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  const double fx = lab_f(x), fy = lab_f(y), fz = lab_f(z);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// Averages the stored sRGB values, ignoring alpha, and only then converts. Blocks are clipped at
// the right and bottom: at side 8, a 20 px wide picture ends in a block 4 px wide.
Lab block_lab(const Image& image, int x0, int y0, int side) {
  double sum[3] = {0, 0, 0};
  int n = 0;
  for (int y = y0; y < std::min(y0 + side, image.height); ++y)
    for (int x = x0; x < std::min(x0 + side, image.width); ++x) {
      const Rgba8 p = image.at(x, y);
      sum[0] += p.r, sum[1] += p.g, sum[2] += p.b;
      ++n;
    }
  const double k = 1.0 / (255.0 * std::max(n, 1));
  return to_lab(sum[0] * k, sum[1] * k, sum[2] * k);
}

}  // namespace

ImageDifference compare_images(const Image& a, const Image& b, const DifferenceSettings& settings) {
  ImageDifference d;
  // Sizes must match, so testing one picture for emptiness covers both. The default result says
  // not comparable.
  if (a.empty() || a.width != b.width || a.height != b.height) return d;
  d.comparable = true;
  // A side of 0 would keep the loops from advancing.
  const int side = std::max(1, settings.block);
  std::size_t blocks = 0, changed = 0;
  double total = 0;
  for (int y = 0; y < a.height; y += side)
    for (int x = 0; x < a.width; x += side) {
      const Lab p = block_lab(a, x, y, side), q = block_lab(b, x, y, side);
      const double delta = std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) +
                                     (p.b - q.b) * (p.b - q.b));
      total += delta;
      d.max_delta = std::max(d.max_delta, delta);
      if (delta > settings.step) ++changed;
      ++blocks;
    }
  // Clipped edge blocks weigh as much as full ones: 20 × 20 px at side 8 makes 9 blocks, and 2
  // changed give 0.22.
  d.changed_share = static_cast<double>(changed) / static_cast<double>(blocks);
  d.mean_delta = total / static_cast<double>(blocks);
  return d;
}

}  // namespace platform
