/*
 * Sends each log message to the terminal, to a size-limited file and to registered sinks. Write,
 * Failure and Record differ only in the flags they pass to Emit, which does the terminal and file
 * output under one mutex and calls the sinks after releasing it. The file is opened by SetFile and
 * replaced from within Emit once it is full. LogCapture is a sink that keeps the messages in
 * memory for searching.
 */
#include "engine/core/log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>

namespace engine {
namespace {

// Below any level: the terminal shows failures only.
constexpr int kFailuresOnly = static_cast<int>(LogLevel::Error) + 1;

// The mutex guards all the other fields. fileBytes is a running count, so the file's size is not
// asked for at every line.
struct LogState {
  std::mutex mutex;
  FILE* file = nullptr;
  std::string path, header;
  size_t fileBytes = 0;
  size_t fileLimit = Log::kDefaultFileLimit;
  int consoleLevel = kFailuresOnly;
  bool consoleEnabled = true;
  std::map<int, Log::Sink> sinks;
  int nextId = 1;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "[info] ";
    case LogLevel::Warning:
      return "[warning] ";
    case LogLevel::Error:
      return "[error] ";
  }
  return "";
}

// Writes one stamped line to the open file (the lock is held).
void FileLine(LogState& s, LogLevel level, std::string_view message) {
  // Timestamp takes no lock, which matters here because the mutex is already held and is not
  // recursive.
  std::string line = Log::Timestamp() + " " + Prefix(level);
  if (message.size() > Log::kMaxFileLine) {
    line.append(message.substr(0, Log::kMaxFileLine));
    line += fmt::format(" ... ({} more bytes not logged)", message.size() - Log::kMaxFileLine);
  } else {
    line.append(message);
  }
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), s.file);
  // Flushed line by line, so what was logged just before a crash of the process is already out of
  // its buffer.
  std::fflush(s.file);
  s.fileBytes += line.size();
}

// Moves a full log aside to <path>.1 and opens a fresh one (the lock is held).
bool OpenFile(LogState& s, bool continued) {
  namespace fs = std::filesystem;
  std::error_code ec;
  auto size = fs::file_size(s.path, ec);
  const char* mode = "a";
  if (!ec && size >= s.fileLimit) {
    fs::rename(s.path, s.path + ".1", ec);
    if (ec) mode = "w";  // cannot move it aside: start it again rather than let it grow
    size = 0;
  } else if (ec) {
    // The size could not be read, as when the file does not exist yet, so counting starts at 0.
    size = 0;
  }
  s.file = std::fopen(s.path.c_str(), mode);
  if (!s.file) return false;
  s.fileBytes = static_cast<size_t>(size);
  if (!s.header.empty())
    FileLine(s, LogLevel::Info,
             continued ? s.header + " (continued from " + s.path + ".1)" : s.header);
  return true;
}

void Emit(LogLevel level, std::string_view message, bool console, bool failure) {
  auto& s = State();
  // The sinks run from a copy after the lock is released, so a sink may itself log or add and
  // remove sinks without deadlock; such changes count from the next message.
  std::map<int, Log::Sink> sinks;
  {
    std::lock_guard lock(s.mutex);
    // A failure passes the level test but not consoleEnabled, which silences everything on the
    // terminal.
    if (console && s.consoleEnabled && (failure || static_cast<int>(level) >= s.consoleLevel)) {
      std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()),
                   message.data());
    }
    if (s.file) {
      // Tested before writing, so a file can exceed the limit by its last line. If reopening
      // fails, file logging stops until the next SetFile.
      if (s.fileBytes >= s.fileLimit) {
        std::fclose(s.file);
        s.file = nullptr;
        OpenFile(s, true);
      }
      if (s.file) FileLine(s, level, message);
    }
    sinks = s.sinks;
  }
  for (auto& [id, sink] : sinks) sink(level, message);
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) { Emit(level, message, true, false); }

void Log::Failure(std::string_view message) { Emit(LogLevel::Error, message, true, true); }

void Log::Record(LogLevel level, std::string_view message) { Emit(level, message, false, false); }

std::string Log::Timestamp() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // strftime stops at whole seconds, so the milliseconds come from the same instant separately.
  auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return fmt::format("{}.{:03}", text, ms);
}

// Closes the current file first. An empty path just turns file logging off and counts as success.
bool Log::SetFile(const std::string& path, const std::string& header) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  s.path = path;
  s.header = header;
  if (path.empty()) return true;
  return OpenFile(s, false);
}

void Log::SetFileLimit(size_t bytes) {
  std::lock_guard lock(State().mutex);
  State().fileLimit = bytes;
}

void Log::SetConsoleLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().consoleLevel = static_cast<int>(level);
}

void Log::SetConsoleFailuresOnly() {
  std::lock_guard lock(State().mutex);
  State().consoleLevel = kFailuresOnly;
}

void Log::SetConsoleEnabled(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().consoleEnabled = enabled;
}

// Ids count up from 1 and are not reused, so a stale id removes nothing.
int Log::AddSink(Sink sink) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.sinks[id] = std::move(sink);
  return id;
}

void Log::RemoveSink(int id) {
  std::lock_guard lock(State().mutex);
  State().sinks.erase(id);
}

// The sink holds `this`, so the capture must stay at its address until the destructor removes the
// sink.
LogCapture::LogCapture() {
  id_ = Log::AddSink([this](LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
  });
}

LogCapture::~LogCapture() { Log::RemoveSink(id_); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  for (auto& l : lines_)
    if (l.level == level && l.text.find(text) != std::string::npos) return true;
  return false;
}

// Counts messages that contain the text, at any level; a message containing it twice counts once.
int LogCapture::Count(std::string_view text) const {
  int n = 0;
  for (auto& l : lines_)
    if (l.text.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace engine
