// A guard for JSON texts that come from disk: the parser and the value tree it builds recurse
// once per nesting level, so a file of a hundred thousand brackets would overflow the stack.
// Every reader of a stored JSON text checks the depth first and treats a deeper text as
// unreadable.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Deeper than any file the game writes or ships (the saved game nests five levels).
inline constexpr int kMaxJsonDepth = 64;

// The first nesting depth above `maxDepth` found in `text` (brackets inside strings do not
// count), or 0 when the text stays within it. Reads the text once, without allocating.
inline int JsonDepthOver(std::string_view text, int maxDepth = kMaxJsonDepth) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return depth;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return 0;
}

// A parse-error text for a text nested too deeply, or empty when it is within the limit.
inline std::string JsonDepthError(std::string_view text, int maxDepth = kMaxJsonDepth) {
  if (JsonDepthOver(text, maxDepth) == 0) return std::string();
  return "nested deeper than " + std::to_string(maxDepth) + " levels";
}

}  // namespace engine
