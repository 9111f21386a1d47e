#pragma once
// Logging at three levels. Every line carries the game time and the frame number, so a run's log
// can be checked line by line against the game's behaviour.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  double game_time;     // seconds of game time when the line was written
  std::int64_t frame;   // frame number when the line was written
  std::string text;
};

// A sink receives every line that passes the global switch. The default sink writes to stderr.
using LogSink = std::function<void(const LogLine&)>;

void log_info(std::string_view text);
void log_warning(std::string_view text);
void log_error(std::string_view text);

// The global switch: when off, nothing is written anywhere but to a log file (set_log_file).
void set_log_enabled(bool enabled);
[[nodiscard]] bool log_enabled();
// Whether a line logged now is written anywhere: for a line that costs something to put
// together in a frame, which is then skipped when nobody would read it.
[[nodiscard]] bool log_writes();

// Replaces the sink; an empty function restores the stderr sink.
void set_log_sink(LogSink sink);

// Writes every line to FILE instead of stderr, the switch notwithstanding. Returns false (and leaves the sink unchanged) when
// the file cannot be opened.
[[nodiscard]] bool set_log_file(const std::string& path);
// Back to stderr.
void close_log_file();

// Where the time and frame of each line come from; set by the scene that runs the frame loop.
struct LogClock {
  const double* game_time = nullptr;
  const std::int64_t* frame = nullptr;
};
void set_log_clock(LogClock clock);

// "[  12.345 #740] info: text"
[[nodiscard]] std::string format_log_line(const LogLine& line);

}  // namespace platform
