/*
 * Turns the program's arguments into an Options record in one left-to-right pass. parse_options
 * matches each option by name, takes its value from the next argument where it needs one, and
 * hands numbers to small parsers that accept a text only when the whole of it fits. The first
 * problem ends the pass with one line in ParseResult::error, so a caller has to look at that
 * before using the options. Paths and names are only copied here: no file is opened and no folder
 * checked.
 */
#include "platform/app/options.hpp"

#include <charconv>
#include <cmath>

namespace platform {
namespace {

// from_chars stops at the first character that is not a digit, so success alone is not enough:
// "12x" gives 12 with the pointer left on the x, and the pointer test refuses it. By then `out`
// already holds 12, so callers pass a scratch variable. A number too big for 64 bits comes back as
// an error code.
bool parse_u64(const std::string& text, std::uint64_t& out) {
  if (text.empty() || text[0] == '-' || text[0] == '+') return false;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// Checked against its range as a double, before anything turns it into a frame count.
bool parse_seconds(const std::string& text, double& out) {
  // Parsed into a local, so a refused text leaves the caller's default length in place.
  double s = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), s);
  // from_chars also reads "inf" and "nan", hence the isfinite test. "1e3" is fine and means 1000,
  // while "0", " 5" and "5s" are refused.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(s) || s <= 0 ||
      s > kMaxSeconds)
    return false;
  out = s;
  return true;
}

// A whole number from `low` to `high`, nothing else in the text.
bool parse_int(const std::string& text, int low, int high, int& out) {
  // from_chars takes a leading minus for an int, so "-1" does parse and is turned down by `low`.
  // `out` is written only on success, which lets parse_options pass an Options field directly.
  int n = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), n);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size() || n < low || n > high)
    return false;
  out = n;
  return true;
}

// "T,R,B,L": four numbers of canvas units from 0 to kMaxSafeInset, nothing else.
bool parse_insets(const std::string& text, Insets& out) {
  float v[4] = {};
  const char* p = text.data();
  const char* end = text.data() + text.size();
  // For "120,0,0,0" the first round reads 120 and leaves p on the comma; each later round steps
  // over one comma and reads the next number. "1,2,3" fails in the fourth round, where p is
  // already at the end.
  for (int i = 0; i < 4; ++i) {
    if (i > 0) {
      if (p == end || *p != ',') return false;
      ++p;
    }
    // The range test below would let "-0" through, since negative zero is not less than 0; looking
    // at the sign first refuses it.
    if (p == end || *p == '+' || *p == '-') return false;
    const auto r = std::from_chars(p, end, v[i]);
    if (r.ec != std::errc() || !std::isfinite(v[i]) || v[i] < 0 || v[i] > kMaxSafeInset)
      return false;
    p = r.ptr;
  }
  // Anything after the fourth number, such as a fifth value or a trailing space, is an error.
  if (p != end) return false;
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

}  // namespace

// The defaults and limits in this text are typed by hand, so a change to the defaults in Options
// or to kMaxSeconds needs the same change here.
std::string usage_text() {
  return "usage: burrow [options]\n"
         "  --help            show this help and exit\n"
         "  --version         show the version and exit\n"
         "  --headless        run without a window at a fixed 1/60 s per frame\n"
         "  --seconds S       length of the run in game seconds, up to 1000000 (default 5)\n"
         "  --save PATH       keep progress in PATH instead of the user data folder\n"
         "  --seed N          seed the random generator (replays a run exactly)\n"
         "  --log FILE        write log lines to FILE instead of stderr\n"
         "  --screenshot PATH write the last frame as a PNG (windowed or headless)\n"
         "  --snapshot FILE   write the live scene as JSON at the end of the run (texts, fills,\n"
         "                    positions, the game state and the screen)\n"
         "  --fullscreen      start fullscreen (F11 toggles)\n"
         "  --stats           print frames, draw calls and CPU time per frame at exit\n"
         "  --input FILE      replay an input timeline (see docs/CONTROLS.md)\n"
         "  --width N         window or picture width in pixels (default 540)\n"
         "  --height N        window or picture height in pixels (default 960)\n"
         "  --font PATH       draw texts with this TrueType font (default DejaVuSans)\n"
         "  --safe-area T,R,B,L  keep the HUD this many canvas units (1080 x 1920 design) in\n"
         "                    from the top, right, bottom and left edges, as under a notch\n"
         "  --showcase        show the showcase scene (ground, soil, ants, fruit cubes, HUD)\n"
         "  --scene NAME      play assets/scenes/NAME.json instead of the game\n"
         "  --level N         start at level N (0 is the tutorial; kept in the save)\n"
         "  --autoplay        a built-in player digs, sells and shops on its own, and prints\n"
         "                    each level's time, coins and tutorial step at the end\n"
         "  --record FILE     write a CSV row of the run's numbers every 5 game seconds\n"
         "  --watch           reload the scene when a file under the assets folder changes\n"
         "  --dump-scene FILE load a scene or template file and print it back as JSON\n"
         "  --assets DIR      the assets folder (default: ./assets, else beside the program)\n";
}

// An option given twice keeps its last value. --help and --version do not end the pass, so a
// mistake after them is still reported.
ParseResult parse_options(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the value and moves i past it, so the loop does not read it as an
    // option. `a` is a reference to the option's own element and still names it afterwards.
    auto value = [&](std::string& out) -> bool {
      // rfind with position 0 tests only the start of the text. "--save --headless" is therefore a
      // missing value, not a file called --headless, while "-5" passes here and is left to the
      // option's own parser.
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
      // Tells a typed "--seconds 5" from the default 5, which the number alone cannot.
      o.seconds_given = true;
      if (!value(v)) return r;
      if (!parse_seconds(v, o.seconds)) {
        // Cast to a whole number because to_string on the double would print 1000000.000000.
        r.error = "--seconds needs a number of game seconds above 0 and at most " +
                  std::to_string(static_cast<long>(kMaxSeconds)) + ", not \"" + v + "\"";
        return r;
      }
    } else if (a == "--save") {
      if (!value(v)) return r;
      o.save_path = v;
    } else if (a == "--log") {
      if (!value(v)) return r;
      o.log_path = v;
    } else if (a == "--scene") {
      if (!value(v)) return r;
      o.scene = v;
    } else if (a == "--dump-scene") {
      if (!value(v)) return r;
      o.dump_scene = v;
    } else if (a == "--assets") {
      if (!value(v)) return r;
      o.assets_dir = v;
    } else if (a == "--screenshot") {
      if (!value(v)) return r;
      o.screenshot = v;
    } else if (a == "--snapshot") {
      if (!value(v)) return r;
      o.snapshot = v;
    } else if (a == "--input") {
      if (!value(v)) return r;
      o.input_path = v;
    } else if (a == "--font") {
      if (!value(v)) return r;
      o.font_path = v;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--stats") {
      o.stats = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--record") {
      if (!value(v)) return r;
      o.record = v;
    } else if (a == "--watch") {
      o.watch = true;
    } else if (a == "--level") {
      if (!value(v)) return r;
      int level = 0;
      if (!parse_int(v, 0, 99999, level)) {
        r.error = "--level needs a level number from 0 to 99999, not \"" + v + "\"";
        return r;
      }
      // Set only after the check. Level 0 is a real choice, so an empty optional, not 0, stands
      // for no --level.
      o.level = level;
    } else if (a == "--safe-area") {
      if (!value(v)) return r;
      Insets insets;
      if (!parse_insets(v, insets)) {
        r.error = "--safe-area needs four numbers of canvas units from 0 to " +
                  std::to_string(static_cast<int>(kMaxSafeInset)) +
                  " for the top, right, bottom and left edges, like 120,0,0,0, not \"" + v + "\"";
        return r;
      }
      o.safe_area = insets;
    } else if (a == "--showcase") {
      o.showcase = true;
    } else if (a == "--width" || a == "--height") {
      if (!value(v)) return r;
      // One branch serves both sizes: the reference picks the field and `a` names the option in
      // the message. A refused size leaves the field as it was.
      int& size = a == "--width" ? o.width : o.height;
      if (!parse_int(v, 16, 8192, size)) {
        r.error = a + " needs a whole number of pixels from 16 to 8192, not \"" + v + "\"";
        return r;
      }
    } else if (a == "--seed") {
      if (!value(v)) return r;
      std::uint64_t seed = 0;
      if (!parse_u64(v, seed)) {
        r.error = "--seed needs a whole number from 0 to 18446744073709551615, not \"" + v + "\"";
        return r;
      }
      o.seed = seed;
    } else {
      // Bare words land here too, as no argument is taken by position.
      r.error = "unknown option \"" + a + "\" (see --help)";
      return r;
    }
  }
  return r;
}

}  // namespace platform
