// Logging facade with the game's three levels: ordinary lines, warnings and errors.
// Every line goes to the log file (with its local time) and to the sinks; the terminal (stderr)
// shows only failures the player must act on, unless a console level is set (--verbose).
#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }
  static void Write(LogLevel level, std::string_view message);
  // A failure the player must act on (progress that cannot be kept, an unusable folder): an
  // error line that also reaches the terminal when it shows nothing else.
  static void Failure(std::string_view message);
  // Into the file and the sinks only, never the terminal: for a message the caller prints in
  // its own words.
  static void Record(LogLevel level, std::string_view message);

  // Opens (appends to) a log file and writes `header` as the first line of this run. A file
  // that has reached the size limit is moved aside to <path>.1 (replacing an older one) before
  // it is opened, and again whenever it reaches the limit while running, so the log keeps at
  // most about twice the limit. An empty path closes it.
  static bool SetFile(const std::string& path, const std::string& header = "");
  static void SetFileLimit(size_t bytes);
  static constexpr size_t kDefaultFileLimit = 2u << 20;
  // A longer line is cut in the file, with the count of what was left out.
  static constexpr size_t kMaxFileLine = 64u << 10;

  // Lines at or above this level reach stderr. By default only failures do.
  static void SetConsoleLevel(LogLevel level);
  static void SetConsoleFailuresOnly();
  static void SetConsoleEnabled(bool enabled);

  // "2026-12-24 09:00:00.125", local time: the stamp of file lines.
  static std::string Timestamp();

  using Sink = std::function<void(LogLevel, std::string_view)>;
  // Adds a sink; returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
};

// Records every line while alive; for tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  struct Line {
    LogLevel level;
    std::string text;
  };
  const std::vector<Line>& Lines() const { return lines_; }
  bool Contains(std::string_view text) const;
  bool Contains(LogLevel level, std::string_view text) const;
  int Count(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  int id_;
  std::vector<Line> lines_;
};

}  // namespace engine
