/*
 * Turns the words of the command line into a CommandLine, or into one line of error text.
 * ParseCommandLine walks the words once from left to right; an option with a value takes the next
 * word, checks it and stores it, and the first bad word ends the walk. The number helpers accept a
 * word only if the whole of it is a number. No file or folder is opened here: names are checked as
 * text and the caller acts on them. HelpText calls DefaultDataDir, so the help shows the folder
 * that this environment would give.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/clock.h"
#include "engine/device/local_ad_provider.h"
#include "game/data/localization_table.h"

namespace app {
namespace {

// Takes a minus sign but no plus sign or blanks. An empty word or a number too large for 64 bits
// comes back as an error code and gives false.
bool ParseInt(const std::string& s, int64_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // For "12x" the parse itself succeeds with 12 but stops at the x, so the end pointer must be
  // compared as well. In that case out already holds 12, so callers must look at the result first.
  return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

bool ParseDouble(const std::string& s, double& out) {
  if (s.empty()) return false;
  try {
    size_t used = 0;
    // stod throws when there is no number at all and when it is out of range, as in 1e999; the
    // catch below turns both into false.
    out = std::stod(s, &used);
    // "5s" uses one character of two and is refused. "inf" and "nan" are valid for stod, so only
    // isfinite keeps them out.
    return used == s.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

// A variable that is set but empty counts as unset; otherwise an empty XDG_DATA_HOME would give
// /doges at the root of the file system.
std::string DefaultDataDir() {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/doges";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/doges";
  return "doges-data";
}

// The raw text is split in two around DefaultDataDir(), and the closing bracket after the folder
// is the first character of the second half. Defaults such as 540x960 are typed out here, so a
// change in CommandLine must be repeated in this text.
std::string HelpText() {
  // Raw text, as it is printed.
  return R"(usage: doges [options]
  --headless            no window and no sound device; draws only frames that are read
  --data-dir DIR        folder for preferences, saves, the log (doges.log), analytics
                        and pictures; default $XDG_DATA_HOME/doges, else
                        ~/.local/share/doges (here: )" +
         DefaultDataDir() + R"()
  --assets DIR          the game's assets folder (default: next to the executable)
  --dev                 development host: save files in the data folder, debug keys
  --frames N            quit cleanly after N frames
  --seconds S           quit cleanly after S seconds of game time
  --fixed-dt S          every frame advances game time by S seconds, frames back to back
  --now ISO8601         the local date-time at start (then runs with game time)
  --seed N              seed for every random choice
  --autoplay [PROFILE]  a built-in player: active (default; plays on, taps, takes some
                        offers), checkin (10 minutes every 2 hours) or idle (no taps,
                        no adverts)
  --screenshot FILE.png write the last frame as PNG
  --script FILE         timed taps, drags, keys and screenshots, one a line (README)
  --lang EN|ZH_TW|ZH_CH|JP  the language of the texts
  --ads ok|fail|never   local adverts always fill, fail every load, or never load
  --size WxH            window size in pixels (default 540x960); wider than 3:4 shows 3:4
  --gallery             show the widget gallery instead of the game
  --export-save FILE    write the saved game to FILE and quit
  --import-save FILE    check FILE and make it the saved game, then quit (a bad file
                        changes nothing; one line says why)
  --verbose             every log line on the terminal too (it always goes to doges.log)
  --help                this text

exit codes:
  0  a clean run (the terminal stays quiet; details are in doges.log)
  1  a broken installation (a missing bundle, table or font), an unusable data folder,
     no display for a window, a screenshot that cannot be written, or a saved game that
     cannot be exported or imported; one line says which
  2  bad arguments or a bad script line; one line says which

environment:
  XDG_DATA_HOME         where the default data folder lives
  LC_ALL, LC_MESSAGES, LANG  the language of a first start (without --lang)
  DOGES_SHOW_FPS=1      start with the frame-rate readout
  DOGES_SHOWCASE=WHAT   with --dev: bring a moment on screen (city:N, house:ID, levelup,
                        album, share:ID, sharepress:ID, option, option:stats,
                        option:achievements, offer, rate, boost)
  DOGES_SHOWCASE_AT=S   ... once S seconds of game time have passed
  SDL_VIDEODRIVER, SDL_AUDIODRIVER  SDL's drivers (a named video driver is used as is)
)";
}

// Expects the words without the program name. A repeated option overwrites the earlier value.
// After an error the options hold whatever was read up to then, so test error first. --help does
// not end the walk: a bad word after it still gives an error.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  CommandLine& o = r.options;
  auto fail = [&](const std::string& msg) {
    r.error = msg;
    return r;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i on to the value, so the loop's own step then goes past it. The next word is taken
    // whatever it looks like: "--data-dir --dev" names a folder called --dev. At the end of the
    // list i stays put and the option reports its missing value.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--verbose" || a == "-v") {
      o.verbose = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--dev") {
      o.dev = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
      // The profile is optional: a following word that is not an option names it.
      if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
        // i moves only once the word is known not to start with two dashes, so in "--autoplay
        // --dev" the profile stays active and --dev is read in the next round.
        const std::string& p = args[++i];
        if (p != "active" && p != "checkin" && p != "idle")
          return fail("--autoplay takes active, checkin or idle");
        o.autoplayProfile = p;
      }
    } else if (a == "--gallery") {
      o.gallery = true;
    } else if (a == "--data-dir") {
      if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
      o.dataDir = v;
    } else if (a == "--assets") {
      if (!value(v) || v.empty()) return fail("--assets needs a folder");
      o.assetsDir = v;
    } else if (a == "--frames") {
      int64_t n;
      // The order of the tests matters: v is filled first, then n, and n has no value to compare
      // until ParseInt has succeeded.
      if (!value(v) || !ParseInt(v, n) || n < 1) return fail("--frames needs a whole number >= 1");
      o.frames = n;
    } else if (a == "--seconds") {
      double s;
      if (!value(v) || !ParseDouble(v, s) || s <= 0) return fail("--seconds needs a number > 0");
      o.seconds = s;
    } else if (a == "--fixed-dt") {
      double s;
      if (!value(v) || !ParseDouble(v, s) || s <= 0 || s > 1)
        return fail("--fixed-dt needs seconds between 0 and 1");
      o.fixedDt = s;
    } else if (a == "--now") {
      // The parse with offset 0 is only a check. The text itself is kept, because main parses it
      // again with the local offset.
      if (!value(v) || !engine::DateTime::ParseIso(v, 0))
        return fail("--now needs an ISO 8601 date-time such as 2026-01-31T08:00:00+01:00");
      o.now = v;
    } else if (a == "--seed") {
      int64_t n;
      // Refusing negative numbers keeps the cast to unsigned exact; the largest seed is
      // 9223372036854775807.
      if (!value(v) || !ParseInt(v, n) || n < 0) return fail("--seed needs a whole number >= 0");
      o.seed = static_cast<uint64_t>(n);
    } else if (a == "--screenshot") {
      // At least five characters means a name before the ending, and it keeps size() - 4 from
      // wrapping round on a short word. The ending must be in lower case.
      if (!value(v) || v.size() < 5 || v.substr(v.size() - 4) != ".png")
        return fail("--screenshot needs a file name ending in .png");
      o.screenshot = v;
    } else if (a == "--script") {
      if (!value(v) || v.empty()) return fail("--script needs a file");
      o.script = v;
    } else if (a == "--lang") {
      if (!value(v) || !game::ParseLanguage(v))
        return fail("--lang needs one of EN, ZH_TW, ZH_CH, JP");
      o.lang = v;
    } else if (a == "--ads") {
      engine::LocalAdMode mode;
      if (!value(v) || !engine::LocalAdSettings::ParseMode(v, mode))
        return fail("--ads needs one of ok, fail, never");
      o.ads = v;
    } else if (a == "--size") {
      int64_t w, h;
      // For "540x960" x is 3, giving "540" and "960". A missing value ends up as npos, the same as
      // a word without an x. In "1x2x3" the second part is "2x3", which ParseInt refuses.
      auto x = value(v) ? v.find('x') : std::string::npos;
      if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) ||
          w < 64 || h < 64 || w > 8192 || h > 8192)
        return fail("--size needs WxH, for example 540x960");
      o.width = static_cast<int>(w);
      o.height = static_cast<int>(h);
    } else if (a == "--export-save" || a == "--import-save") {
      if (!value(v) || v.empty()) return fail(a + " needs a file");
      (a == "--export-save" ? o.exportSave : o.importSave) = v;
    } else {
      return fail("unknown option: " + a + " (see --help)");
    }
  }
  // Tested after the loop so that the order of the options does not matter. Both tests ask whether
  // the option was given, not what its value is.
  if (o.frames && o.seconds) return fail("--frames and --seconds cannot be combined");
  if (o.exportSave && o.importSave)
    return fail("--export-save and --import-save cannot be combined");
  return r;
}

}  // namespace app
