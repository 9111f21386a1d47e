#pragma once
// The app events of a level: started, won, lost, each with the level number as decimal text.
// There is no analytics service: each event is a log line and one line of JSON appended to the
// event log beside the save file ({"name": ..., "level": ..., "time": UTC, "gameTime": seconds}),
// which the balance tools read. A save kept in memory has no folder, and its events are only logged.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/scene/behaviour.hpp"

namespace burrow {

class EventManagerSDK : public platform::Behaviour {
 public:
  static inline platform::Ref<EventManagerSDK> Instance;

  static constexpr std::string_view kLogName = "events.jsonl";

  void SSGameStarEventCall(const std::string& levelnumber);
  void SSGameWinEventCall(const std::string& levelnumber);
  void SSGameOverEventCall(const std::string& levelnumber);

  // The event log beside the current save file; empty for a save kept in memory.
  [[nodiscard]] static std::filesystem::path EventLogPath();
  // Logs the event and appends its line to the event log.
  static void Record(std::string_view name, std::string_view level);

 protected:
  void awake() override;
};

}  // namespace burrow
