// Parsing of the doges command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct CommandLine {
  bool headless = false;
  std::optional<std::string> dataDir;
  std::optional<std::string> assetsDir;
  bool dev = false;
  std::optional<int64_t> frames;
  std::optional<double> seconds;
  std::optional<double> fixedDt;
  std::optional<std::string> now;  // ISO 8601 local date-time
  std::optional<uint64_t> seed;
  bool autoplay = false;
  std::string autoplayProfile = "active";  // active, checkin or idle
  bool gallery = false;
  std::optional<std::string> screenshot;
  std::optional<std::string> script;  // timed input, see app/script.h
  std::optional<std::string> lang;
  std::string ads = "ok";
  int width = 540, height = 960;
  bool verbose = false;  // every log line on the terminal too
  bool help = false;
  // Write the saved game to this file, or replace it by this file's, and quit without playing.
  std::optional<std::string> exportSave;
  std::optional<std::string> importSave;
};

struct ParseResult {
  CommandLine options;
  std::string error;  // empty when the arguments were good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string HelpText();
// The whole text as a finite decimal number (false for anything else).
bool ParseDouble(const std::string& s, double& out);
// $XDG_DATA_HOME/doges, else ~/.local/share/doges, else doges-data in the working folder.
std::string DefaultDataDir();

}  // namespace app
