/*
 * Polls the assets folder and answers a difference between two snapshots with either a scene
 * reload or an error list on screen. end_of_frame compares a fresh look with seen_, changed checks
 * the files, then show or reload finishes the round. reload only queues its work, so reloading_
 * holds off further polls until that work has run. errors_ and overlay_ go together: show fills
 * both, clear empties both.
 */
#include "platform/data/asset_watcher.hpp"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "platform/data/fader.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_text.hpp"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kOverlayLines = 14;  // more are counted in the last line
constexpr std::size_t kOverlayColumns = 64;
constexpr float kLineHeight = 40;  // [canvas units]

// The overlay's lines: each error broken at the column limit, a wrapped part indented.
std::vector<std::string> wrapped(const std::vector<std::string>& lines) {
  // A line of 150 characters gives pieces of 64, 64 and 22, the last two indented; an empty line
  // gives no row.
  std::vector<std::string> out;
  for (const std::string& line : lines)
    for (std::size_t at = 0; at < line.size(); at += kOverlayColumns)
      out.push_back((at ? "  " : "") + line.substr(at, kOverlayColumns));
  return out;
}

}  // namespace

// poll_frames is raised to at least 1 because end_of_frame divides by it.
AssetWatcher::AssetWatcher(Scene& scene, Resources& resources, int poll_frames, Report report)
    : scene_(&scene),
      resources_(&resources),
      poll_frames_(std::max(poll_frames, 1)),
      report_(std::move(report)) {
  if (!report_)
    report_ = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
  // The baseline: files already there do not count as changed at the first poll.
  seen_ = look();
}

AssetWatcher::Snapshot AssetWatcher::look() const {
  Snapshot files;
  std::error_code ec;
  // Errors go to codes, not exceptions: a missing folder gives an empty snapshot, and a failed
  // step ends the walk with what was found so far.
  for (auto it = fs::recursive_directory_iterator(resources_->assets(), ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code e;
    if (!it->is_regular_file(e)) continue;
    files[it->path().string()] = {it->last_write_time(e), it->file_size(e)};
  }
  return files;
}

void AssetWatcher::end_of_frame() {
  if (++frames_ % poll_frames_ != 0 || reloading_) return;
  // seen_ is left alone during a fade, so a change made meanwhile is found at a later poll.
  if (const Fader* fader = scene_->system<Fader>(); fader && fader->busy()) return;
  Snapshot now = look();
  if (now == seen_) return;
  // A deleted file makes the snapshots differ but adds nothing here; changed then checks just the
  // active scene.
  std::vector<fs::path> files;
  for (const auto& [path, stamp] : now) {
    auto it = seen_.find(path);
    if (it == seen_.end() || it->second != stamp) files.emplace_back(path);
  }
  // Taken over before the check, so the same errors are not reported again at each poll.
  seen_ = std::move(now);
  changed(files);
}

void AssetWatcher::changed(const std::vector<fs::path>& files) {
  std::vector<LoadError> errors;
  auto check = [&](const fs::path& file) {
    const LoadResult r = resources_->check_file(file);
    errors.insert(errors.end(), r.errors.begin(), r.errors.end());
  };
  for (const fs::path& f : files)
    // The material table is read by the renderer once, not by the loader.
    if (f.extension() == ".json" && f != resources_->assets() / "materials.json") check(f);
  // Checked even when its own file did not change, because the reload will read it.
  if (!resources_->active_scene().empty())
    check(resources_->path_of("scenes/" + resources_->active_scene()));
  if (!errors.empty()) return show(errors);
  reload();
}

void AssetWatcher::reload() {
  reloading_ = true;
  auto work = [this] {
    reloading_ = false;
    const LoadResult r = resources_->reload_now();
    if (!r.ok()) return show(r.errors);
    ++reloads_;
    clear();
  };
  Fader* fader = scene_->system<Fader>();
  // With no fader, or when it refuses the fade, the same work runs after the frame instead.
  if (!fader || !fader->fade({0, 0, 0, 1}, 4, work)) scene_->run_after_frame(work);
}

void AssetWatcher::show(const std::vector<LoadError>& errors) {
  clear();
  for (const LoadError& e : errors) errors_.push_back(e.text());
  for (const std::string& line : errors_) report_(line);
  std::vector<std::string> lines = wrapped(errors_);
  if (lines.size() > kOverlayLines) {
    // The count takes one of the 14 rows: 20 lines keep the first 13 and report 7 more.
    const std::size_t more = lines.size() - (kOverlayLines - 1);
    lines.resize(kOverlayLines - 1);
    lines.push_back("(" + std::to_string(more) + " more lines on stderr)");
  }
  lines.insert(lines.begin(), "The changed files have errors; the level plays on as it was:");

  auto batch = scene_->batch();
  Object& root = scene_->create_object("WatchErrors");
  root.survives_loads = true;  // a failed reload keeps it; a clean one removes it
  root.add_component<Canvas>([](Canvas& c) { c.sort_order = 1000; });
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Object& row = scene_->create_object("Line", &root);
    row.add_component<UiRect>([&](UiRect& r) {
      r.anchor_min = r.anchor_max = {0, 1};
      r.pivot = {0, 1};
      // Rows hang from the top left corner and go down: y is -24, -64, -104 and so on.
      r.anchored_position = {24, -24 - kLineHeight * static_cast<float>(i)};
      r.size = {1032, kLineHeight};
    });
    row.add_component<UiText>([&](UiText& t) {
      t.text = lines[i];
      t.font_size = 30;
      t.color = i == 0 ? Color{1, 0.85f, 0.3f, 1} : Color{1, 0.45f, 0.4f, 1};
      t.align = TextAlign::Left;
    });
  }
  overlay_ = Ref<Object>(&root);
}

void AssetWatcher::clear() {
  errors_.clear();
  if (Object* o = overlay_.get()) scene_->destroy(*o);
  overlay_ = {};
}

}  // namespace platform
