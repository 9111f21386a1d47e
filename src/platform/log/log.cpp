/*
 * Formats log lines and sends each to one destination. The three level functions funnel into
 * write(), which stamps the text with the clock's current values and hands it to the sink if one
 * is set, else to the open file, else to stderr. The setters all change the one LogState behind
 * state(), so a change applies from the next line on.
 */
#include "platform/log/log.hpp"

#include <cstdio>
#include <memory>

namespace platform {
namespace {

struct LogState {
  bool enabled = true;
  LogSink sink;
  LogClock clock;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file{nullptr, &std::fclose};
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& state() {
  static LogState s;
  return s;
}

const char* level_name(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void write(LogLevel level, std::string_view text) {
  LogState& s = state();
  // The switch silences the console; a log file someone asked for gets every line.
  if (!s.enabled && !s.file) return;
  // The clock's pointers are read afresh for each line, so what they point to must outlive their
  // use here. A null one gives 0.
  LogLine line{level, s.clock.game_time ? *s.clock.game_time : 0.0,
               s.clock.frame ? *s.clock.frame : 0, std::string(text)};
  if (s.sink) {
    s.sink(line);
    return;
  }
  std::FILE* out = s.file ? s.file.get() : stderr;
  std::string formatted = format_log_line(line);
  formatted.push_back('\n');
  std::fwrite(formatted.data(), 1, formatted.size(), out);
  if (s.file) std::fflush(out);  // a killed run keeps its log up to the last line
}

}  // namespace

std::string format_log_line(const LogLine& line) {
  char prefix[64];
  // Only the prefix passes through the fixed buffer, so long text is not cut. A time of 12.345 is
  // padded to nine characters.
  std::snprintf(prefix, sizeof prefix, "[%9.3f #%lld] %s: ", line.game_time,
                static_cast<long long>(line.frame), level_name(line.level));
  return prefix + line.text;
}

void log_info(std::string_view text) { write(LogLevel::Info, text); }
void log_warning(std::string_view text) { write(LogLevel::Warning, text); }
void log_error(std::string_view text) { write(LogLevel::Error, text); }

void set_log_enabled(bool enabled) { state().enabled = enabled; }
bool log_enabled() { return state().enabled; }
bool log_writes() { return state().enabled || state().file; }
void set_log_sink(LogSink sink) { state().sink = std::move(sink); }
void set_log_clock(LogClock clock) { state().clock = clock; }

bool set_log_file(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  // Closes any file opened earlier; a failed open has already returned and left it in use.
  state().file.reset(f);
  return true;
}

void close_log_file() { state().file.reset(); }

}  // namespace platform
