// The command line's save transfers: --export-save writes the saved game of the data folder to
// a file, --import-save checks a file and makes it the saved game. Neither plays the game.
#pragma once

#include <string>

namespace app {

// 0 when done; otherwise 1 with the reason in `error` (nothing changed).
int ExportSave(const std::string& path, std::string* error);
int ImportSave(const std::string& path, std::string* error);

}  // namespace app
