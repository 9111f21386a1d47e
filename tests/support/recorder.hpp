/*
 * Lets a test compare the order of hooks and engine phases as one list of strings. Both recorders
 * append to a journal the test owns, so entries from several objects and from the system
 * interleave in call order.
 */
#pragma once
// A behaviour that writes every hook it receives into a shared journal, for order tests.

#include <string>
#include <vector>

#include "platform/scene/behaviour.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/scene.hpp"

namespace burrow_test {

using Journal = std::vector<std::string>;

class Recorder : public platform::Behaviour {
 public:
  // Null records nothing. Set it before awake runs or that entry is lost, and keep the journal
  // alive until on_destroy has written.
  Journal* journal = nullptr;
  std::string label = "r";
  // Silences just the three per-frame hooks; enable, start, destroy and the like are still
  // written.
  bool record_ticks = true;

  void say(const std::string& what) const {
    if (journal) journal->push_back(label + "." + what);
  }

 protected:
  void awake() override { say("awake"); }
  void on_enable() override { say("enable"); }
  void start() override { say("start"); }
  void fixed_update() override {
    if (record_ticks) say("fixed");
  }
  void update() override {
    if (record_ticks) say("update");
  }
  void late_update() override {
    if (record_ticks) say("late");
  }
  void on_disable() override { say("disable"); }
  void on_destroy() override { say("destroy"); }
};

// An engine system that records its phases.
class PhaseRecorder : public platform::FrameSystem {
 public:
  explicit PhaseRecorder(Journal& j) : journal_(&j) {}
  void physics_step(float) override { journal_->push_back("sys.physics"); }
  void sample_input() override { journal_->push_back("sys.input"); }
  void frame_step(float) override { journal_->push_back("sys.frame"); }
  void late_step(float) override { journal_->push_back("sys.late"); }
  void end_of_frame() override { journal_->push_back("sys.eof"); }

 private:
  // Not owned and used without a null check, so the journal must outlive the system's last phase.
  Journal* journal_;
};

}  // namespace burrow_test
