// Resource bundles: a bundle is the folder <assetsDir>/<name>/. Its assets are its files, named
// by file name without extension, and the templates registered for it. Opening a bundle reads
// its folder listing; loading an asset reads text files at once and only locates the others.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/template_registry.h"
#include "engine/routine/routine.h"

namespace engine {

class Bundle {
 public:
  // Opens <assetsDir>/<name>; nullptr when that folder does not exist, unless templates are
  // registered for the bundle (a bundle of templates only has no files, so needs no folder).
  static std::unique_ptr<Bundle> Open(const std::string& assetsDir, const std::string& name);
  // The folder a bundle of this name lives in.
  static std::string FolderOf(const std::string& assetsDir, const std::string& name);

  const std::string& Name() const { return name_; }
  const std::string& Folder() const { return folder_; }

  // The bundle's files (names with extension), sorted; hidden files and notes (.md) are left out.
  const std::vector<std::string>& ListFiles() const { return files_; }
  // Every asset name: the registered templates first, then the files' names.
  std::vector<std::string> ListNames() const;

  // The named asset of the wanted kind, or nullptr when the bundle has none. A template wins over
  // a file of the same name when any kind is wanted.
  AssetPtr Load(std::string_view name, AssetKind kind = AssetKind::Any) const;
  // Every asset of the wanted kind, templates first, then files in name order.
  std::vector<AssetPtr> LoadAll(AssetKind kind = AssetKind::Any) const;

  // The same work spread over frames: the folder is opened during one frame and the assets are
  // loaded during the next. `*opened` tells whether the folder existed; `out` receives the assets.
  static Routine LoadAllAsync(std::string assetsDir, std::string name, AssetKind kind,
                              std::vector<AssetPtr>* out, bool* opened);

  // Whole-file read; false when the file cannot be read.
  static bool ReadFile(const std::string& path, std::string* text);
  // The names of the regular files in a folder (links followed), unsorted; false when the
  // folder does not exist. One read of the listing, no per-file look-up for plain files.
  static bool ListFolder(const std::string& folder, std::vector<std::string>* files);
  // Number of asset files read from disk so far (for tests that check caching).
  static int64_t FileReads();

 private:
  Bundle(std::string name, std::string folder, std::vector<std::string> files);
  AssetPtr LoadFile(const std::string& fileName) const;

  std::string name_;
  std::string folder_;
  std::vector<std::string> files_;
};

}  // namespace engine
