/*
 * Turns level events into log lines and JSON lines in a file next to the save. The three event
 * methods pass a fixed name to Record, which is static and so works without an instance. Record
 * logs first, so an event is still logged when there is no file to append to.
 */
#include "presentation/event_manager_sdk.hpp"

#include <chrono>
#include <ctime>
#include <fstream>

#include "platform/format/number_text.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/singleton.hpp"
#include "platform/store/progress_store.hpp"
#include "platform/time/clock.hpp"

namespace burrow {

namespace {

// "2026-12-24T17:57:18Z"
std::string UtcNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  // The text takes 20 characters and a closing zero, so 32 bytes are enough.
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

// The names and levels are the game's own words and digits; only quotes and backslashes could
// break the line.
std::string Quoted(std::string_view s) {
  std::string out = "\"";
  for (const char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    // Control characters are left out, as JSON forbids them raw in a string. Without the cast,
    // bytes of 0x80 and up could count as negative where char is signed, and UTF-8 letters would
    // be lost.
    if (static_cast<unsigned char>(c) >= 0x20) out += c;
  }
  return out + "\"";
}

}  // namespace

void EventManagerSDK::awake() { platform::claim_instance(Instance, *this); }

std::filesystem::path EventManagerSDK::EventLogPath() {
  const std::filesystem::path& save = platform::ProgressStore::current().path();
  if (save.empty()) return {};
  return save.parent_path() / kLogName;
}

void EventManagerSDK::Record(std::string_view name, std::string_view level) {
  // The test avoids building the string when the log would not write it.
  if (platform::log_writes())
    platform::log_info("event " + std::string(name) + " " + std::string(level));
  const std::filesystem::path file = EventLogPath();
  if (file.empty()) return;
  // Append mode keeps earlier events, and the file is closed again when Record returns.
  std::ofstream out(file, std::ios::app);
  out << "{\"name\": " << Quoted(name) << ", \"level\": " << Quoted(level)
      << ", \"time\": " << Quoted(UtcNow())
      << ", \"gameTime\": " << platform::fixed_text(platform::game_time(), 3) << "}\n";
  // A failed open is reported here too, since a stream in a failed state ignores the writes above.
  if (!out) platform::log_warning("EventManagerSDK: cannot append to " + file.string());
}

void EventManagerSDK::SSGameStarEventCall(const std::string& levelnumber) {
  Record("GameStart", levelnumber);
}
void EventManagerSDK::SSGameWinEventCall(const std::string& levelnumber) {
  Record("GameWin", levelnumber);
}
void EventManagerSDK::SSGameOverEventCall(const std::string& levelnumber) {
  Record("GameOver", levelnumber);
}

}  // namespace burrow
