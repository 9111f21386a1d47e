/*
 * Compares generated 64 × 64 pictures and checks what share of their blocks counts as changed.
 * Picture() paints a flat ground with one square, and each case gives the least and greatest share
 * that compare_images() may report. The comparable flag is checked before the shares, as pictures
 * that differ in size or hold no pixels give no comparison.
 */
#include "platform/render/image_difference.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A warm ground with a dark 16 × 16 square at (x, y).
Image Picture(int square_x, int square_y, Rgba8 square = {20, 20, 24, 255}) {
  Image img{64, 64, std::vector<std::uint8_t>(64 * 64 * 4)};
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const bool in = x >= square_x && x < square_x + 16 && y >= square_y && y < square_y + 16;
      const Rgba8 p = in ? square : Rgba8{205, 176, 126, 255};
      // Rows run one after another at four bytes a pixel, so pixel (16, 16) starts at byte (16 ×
      // 64 + 16) × 4 = 4160.
      const std::size_t i = (static_cast<std::size_t>(y) * 64 + static_cast<std::size_t>(x)) * 4;
      img.pixels[i] = p.r, img.pixels[i + 1] = p.g, img.pixels[i + 2] = p.b, img.pixels[i + 3] = 255;
    }
  return img;
}

TEST(ImageDifferences, SharesOfChangedBlocksFollowWhatALookerWouldCallAChange) {
  const Image base = Picture(16, 16);
  struct Case {
    const char* what;
    Image other;
    double min_share, max_share;
  };
  // A square at (16, 16) fills 4 whole blocks. Moved to (40, 40) it uncovers those and covers 4
  // others, hence 8 of 64; recoloured in place it changes just its own 4.
  const Case cases[] = {
      {"the same picture", Picture(16, 16), 0, 0},
      {"a barely darker square", Picture(16, 16, {24, 24, 28, 255}), 0, 0},
      // 64 blocks of 8 × 8; the square covers 4 and, moved by a pixel, changes them little.
      {"moved by one pixel", Picture(17, 16), 0, 4.0 / 64},
      {"moved far away", Picture(40, 40), 8.0 / 64, 8.0 / 64},
      {"a red square instead", Picture(16, 16, {220, 30, 30, 255}), 4.0 / 64, 4.0 / 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ImageDifference d = compare_images(base, c.other);
    ASSERT_TRUE(d.comparable);
    EXPECT_GE(d.changed_share, c.min_share);
    EXPECT_LE(d.changed_share, c.max_share);
  }
  EXPECT_GT(compare_images(base, Picture(40, 40)).mean_delta,
            compare_images(base, Picture(17, 16)).mean_delta);
}

TEST(ImageDifferences, PicturesOfOtherSizesOrNoneAreNotComparable) {
  Image small{32, 32, std::vector<std::uint8_t>(32 * 32 * 4, 255)};
  EXPECT_FALSE(compare_images(Picture(0, 0), small).comparable);
  EXPECT_FALSE(compare_images(Image{}, Image{}).comparable);
}

}  // namespace
