#pragma once

#include <stdexcept>
#include <string>

namespace game {

// Raised when shipped data (a table, a saved game, a stored preference) holds
// something the game cannot read: a malformed number, a bad colour, a missing
// table. It stops the operation that met it.
class DataError : public std::runtime_error {
 public:
  explicit DataError(const std::string& what) : std::runtime_error(what) {}
  explicit DataError(const char* what) : std::runtime_error(what) {}
};

}  // namespace game
