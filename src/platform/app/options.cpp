#include "platform/app/options.hpp"

#include <charconv>
#include <cmath>

namespace platform {
namespace {

bool parse_u64(const std::string& text, std::uint64_t& out) {
  if (text.empty() || text[0] == '-' || text[0] == '+') return false;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

bool parse_seconds(const std::string& text, double& out) {
  const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  return r.ec == std::errc() && r.ptr == text.data() + text.size() && std::isfinite(out) &&
         out > 0;
}

}  // namespace

std::string usage_text() {
  return "usage: burrow [options]\n"
         "  --help            show this help and exit\n"
         "  --version         show the version and exit\n"
         "  --headless        run without a window at a fixed 1/60 s per frame\n"
         "  --seconds S       length of a headless run in game seconds (default 5)\n"
         "  --save PATH       keep progress in PATH instead of the user data folder\n"
         "  --seed N          seed the random generator (replays a run exactly)\n"
         "  --log FILE        write log lines to FILE instead of stderr\n";
}

ParseResult parse_options(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        r.error = "option " + a + " needs a value (see --help)";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--seconds") {
      if (!value(v)) return r;
      if (!parse_seconds(v, o.seconds)) {
        r.error = "--seconds needs a positive number of seconds, not \"" + v + "\"";
        return r;
      }
    } else if (a == "--save") {
      if (!value(v)) return r;
      o.save_path = v;
    } else if (a == "--log") {
      if (!value(v)) return r;
      o.log_path = v;
    } else if (a == "--seed") {
      if (!value(v)) return r;
      std::uint64_t seed = 0;
      if (!parse_u64(v, seed)) {
        r.error = "--seed needs a whole number from 0 to 18446744073709551615, not \"" + v + "\"";
        return r;
      }
      o.seed = seed;
    } else {
      r.error = "unknown option \"" + a + "\" (see --help)";
      return r;
    }
  }
  return r;
}

}  // namespace platform
