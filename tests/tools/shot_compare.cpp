// Compares every reference picture in REF_DIR with the picture of the same name in NEW_DIR by
// platform::compare_images, and prints one line per picture: how much of it changed and whether
// that is within the tolerance. Exit status 1 when any picture is missing, of another size or
// changed beyond the tolerance.
//
//   shot_compare REF_DIR NEW_DIR [TOLERANCE [PAIRS_DIR]]
//     TOLERANCE: the share of blocks (default 0.02); PAIRS_DIR: also write each reference and its
//     new picture side by side there, to look at the change

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/app/screenshot.hpp"
#include "platform/render/image_difference.hpp"

namespace fs = std::filesystem;

namespace {

// The reference on the left, the new picture on the right, a dark gap between.
platform::Image SideBySide(const platform::Image& a, const platform::Image& b) {
  constexpr int kGap = 16;
  platform::Image out{a.width * 2 + kGap, a.height, {}};
  out.pixels.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4, 24);
  for (int y = 0; y < a.height; ++y) {
    const auto row = [&](const platform::Image& img) {
      return img.pixels.begin() + static_cast<std::ptrdiff_t>(y) * img.width * 4;
    };
    auto dst = out.pixels.begin() + static_cast<std::ptrdiff_t>(y) * out.width * 4;
    std::copy(row(a), row(a) + a.width * 4, dst);
    std::copy(row(b), row(b) + b.width * 4, dst + (a.width + kGap) * 4);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: shot_compare REF_DIR NEW_DIR [TOLERANCE [PAIRS_DIR]]\n", stderr);
    return 2;
  }
  const fs::path refs = argv[1], shots = argv[2];
  const double tolerance = argc > 3 ? std::atof(argv[3]) : 0.02;
  const fs::path pairs = argc > 4 ? fs::path(argv[4]) : fs::path();
  if (!pairs.empty()) fs::create_directories(pairs);
  std::vector<fs::path> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(refs, ec))
    if (e.path().extension() == ".png") names.push_back(e.path().filename());
  if (names.empty()) {
    std::fprintf(stderr, "shot_compare: no reference pictures in %s\n", refs.c_str());
    return 1;
  }
  std::sort(names.begin(), names.end());
  int bad = 0;
  for (const fs::path& name : names) {
    platform::Image a, b;
    const platform::PngResult ra = platform::read_png((refs / name).string(), a);
    const platform::PngResult rb = platform::read_png((shots / name).string(), b);
    if (!ra.ok || !rb.ok) {
      std::printf("%s: missing or unreadable (%s)\n", name.c_str(), (ra.ok ? rb : ra).error.c_str());
      ++bad;
      continue;
    }
    const platform::ImageDifference d = platform::compare_images(a, b);
    if (!d.comparable) {
      std::printf("%s: %d x %d, the reference is %d x %d\n", name.c_str(), b.width, b.height,
                  a.width, a.height);
      ++bad;
      continue;
    }
    if (!pairs.empty()) {
      const platform::PngResult w = platform::write_png(SideBySide(a, b), (pairs / name).string());
      if (!w.ok) std::fprintf(stderr, "shot_compare: %s\n", w.error.c_str());
    }
    const bool within = d.changed_share <= tolerance;
    std::printf("%s: %.2f%% of the picture changed (mean dE %.2f, max %.1f): %s\n", name.c_str(),
                d.changed_share * 100, d.mean_delta, d.max_delta,
                within ? "ok" : "DIFFERS beyond the tolerance");
    bad += within ? 0 : 1;
  }
  return bad == 0 ? 0 : 1;
}
