// Screenshots are PNG files of the picture's size; the offscreen run counts its frames.

#include <filesystem>
#include <fstream>

#include "platform/app/screenshot.hpp"
#include "platform/app/windowed_loop.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "support/scene_fixture.hpp"

namespace burrow_test {
namespace {

// Checks that screenshots reach the disk as PNG files of the requested size and that failures come
// back as an error text. The fixture gives each of its tests a temporary folder and a scene with
// one box; read_png_header then reads the start of a written file back, and the test compares its
// width and height with those it asked for.
struct PngHeader {
  bool signature = false;
  std::uint32_t width = 0, height = 0;
};

// The PNG signature and the IHDR chunk, which must come first.
PngHeader read_png_header(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // The 24 bytes are 8 of signature, 4 of chunk length, 4 of chunk type and 4 each of width and
  // height. They start at zero, and a shorter file fails the gcount test below.
  unsigned char b[24] = {};
  in.read(reinterpret_cast<char*>(b), sizeof(b));
  PngHeader h;
  const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  h.signature = in.gcount() == 24 && std::equal(sig, sig + 8, b) && b[12] == 'I' &&
                b[13] == 'H' && b[14] == 'D' && b[15] == 'R';
  // PNG stores numbers with the high byte first: 00 00 01 40 reads as 320. Widening each byte
  // before the shift keeps the top one out of an int's sign bit.
  auto be32 = [&](int at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
           (std::uint32_t{b[at + 2]} << 8) | std::uint32_t{b[at + 3]};
  };
  h.width = be32(16);
  h.height = be32(20);
  return h;
}

class Screenshot : public SceneTest {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("burrow_shot_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    platform::ensure_view_systems(scene());
    platform::Object& o = scene().create_object("Box");
    o.add_component<platform::MeshFilter>(
        [](platform::MeshFilter& f) { f.primitive = platform::PrimitiveKind::Box; });
    o.add_component<platform::MeshRenderer>();
  }
  void TearDown() override {
    SceneTest::TearDown();
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
};

TEST_F(Screenshot, IsAPngOfThePictureSize) {
  struct Size {
    int w, h;
  };
  for (const Size s : {Size{320, 200}, Size{540, 960}}) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    const auto path = dir_ / ("shot_" + std::to_string(s.w) + ".png");
    platform::OffscreenRun run;
    run.width = s.w;
    run.height = s.h;
    run.seconds = 0.5;
    run.screenshot = path.string();
    const platform::OffscreenRunResult r = platform::run_offscreen(scene(), run);
    ASSERT_TRUE(r.ok) << r.error;
    // Half a second must make 30 frames, a step of 1/60 s.
    EXPECT_EQ(r.stats.frames, 30);
    EXPECT_GT(r.stats.draw_calls_per_frame, 0);
    const PngHeader h = read_png_header(path);
    EXPECT_TRUE(h.signature);
    EXPECT_EQ(h.width, static_cast<std::uint32_t>(s.w));
    EXPECT_EQ(h.height, static_cast<std::uint32_t>(s.h));
  }
}

TEST_F(Screenshot, AnUnwritablePathIsReportedWithThePath) {
  // dir_ exists but the folder named inside it does not, so the file cannot be created.
  const std::string path = (dir_ / "no_such_folder" / "shot.png").string();
  const platform::PngResult r = platform::render_to_png(scene(), 64, 64, path);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find(path), std::string::npos) << r.error;
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(WritePng, RefusesAnEmptyImage) {
  const platform::PngResult r = platform::write_png(platform::Image{}, "/tmp/never.png");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("no frame"), std::string::npos);
}

}  // namespace
}  // namespace burrow_test
