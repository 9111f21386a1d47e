#pragma once
// The command line of the program.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  double seconds = 5.0;                // headless run length in game seconds [> 0]
  std::optional<std::string> save_path;  // default: the user data folder
  std::optional<std::string> log_path;   // default: log lines go to stderr
  std::optional<std::uint64_t> seed;     // default: a fresh seed each run
};

struct ParseResult {
  Options options;
  std::string error;  // empty on success; else one line saying what is wrong
};

[[nodiscard]] ParseResult parse_options(const std::vector<std::string>& args);
[[nodiscard]] std::string usage_text();

}  // namespace platform
