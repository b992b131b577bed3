// Whole-file reads and crash-safe whole-file writes for the save files: a write goes to a
// temporary file next to the target, is flushed to disk, and then renamed over the target, so
// the target always holds either the old or the new text, never a mix.
#pragma once

#include <optional>
#include <string>

namespace game {

class AtomicFile {
 public:
  // The file's bytes (a UTF-8 byte-order mark dropped), or nullopt when it cannot be read.
  static std::optional<std::string> Read(const std::string& path, std::string* error = nullptr);
  // Replaces the file with `text`. False with the reason in `error` when that fails, in which
  // case the old file is untouched.
  static bool Write(const std::string& path, const std::string& text, std::string* error = nullptr);
};

}  // namespace game
