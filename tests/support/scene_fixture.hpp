#pragma once
// A fresh scene, an in-memory progress store and a fixed seed for every test; logging on and
// captured, so tests can check the lines the game writes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/log/log.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/scene.hpp"
#include "platform/store/progress_store.hpp"

namespace burrow_test {

class SceneTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  SceneTest() : store_(platform::ProgressStore::open_in_memory()) {
    platform::ProgressStore::set_current(store_.get());
    platform::set_log_enabled(true);
    platform::set_log_sink([this](const platform::LogLine& line) { log_.push_back(line); });
    platform::Random::seed(1234);
    scene_ = std::make_unique<platform::Scene>();
  }
  // Before the derived fixture's members go: the scene's teardown hooks may still use them.
  void TearDown() override { scene_.reset(); }
  ~SceneTest() override {
    scene_.reset();
    platform::set_log_sink({});
    platform::set_log_enabled(true);
    platform::ProgressStore::set_current(nullptr);
  }

  platform::Scene& scene() { return *scene_; }
  platform::ProgressStore& store() { return *store_; }

  void frames(int n, double dt = kFrame) {
    for (int i = 0; i < n; ++i) scene_->step(dt);
  }

  [[nodiscard]] std::vector<std::string> log_texts() const {
    std::vector<std::string> out;
    for (const auto& l : log_) out.push_back(l.text);
    return out;
  }
  [[nodiscard]] bool logged(const std::string& text) const {
    for (const auto& l : log_)
      if (l.text == text) return true;
    return false;
  }

  std::vector<platform::LogLine> log_;

 private:
  std::unique_ptr<platform::ProgressStore> store_;
  std::unique_ptr<platform::Scene> scene_;
};

}  // namespace burrow_test
