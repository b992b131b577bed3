/*
 * Opens a folder as a bundle and turns its files and registered templates into assets. Open takes
 * one sorted snapshot of the folder listing, and Load and LoadAll work from that list, while
 * templates are looked up in the registry at each call. For files both end in LoadFile, which
 * reads the contents of Text and Curve assets only. LoadAllAsync runs the same steps with a frame
 * between them.
 */
#include "engine/assets/bundle.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace engine {

namespace {

int64_t& ReadCounter() {
  static int64_t reads = 0;
  return reads;
}

bool Listed(const std::string& fileName) {
  if (fileName.empty() || fileName[0] == '.') return false;
  auto dot = fileName.rfind('.');
  if (dot != std::string::npos) {
    std::string ext = fileName.substr(dot + 1);
    if (ext == "md" || ext == "MD") return false;
  }
  return true;
}

// Cuts only the last extension, so "a.b.png" becomes "a.b"; a name whose only dot comes first is
// kept whole.
std::string Stem(const std::string& fileName) {
  auto dot = fileName.rfind('.');
  return dot == std::string::npos || dot == 0 ? fileName : fileName.substr(0, dot);
}

}  // namespace

Bundle::Bundle(std::string name, std::string folder, std::vector<std::string> files)
    : name_(std::move(name)), folder_(std::move(folder)), files_(std::move(files)) {}

std::string Bundle::FolderOf(const std::string& assetsDir, const std::string& name) {
  return (fs::path(assetsDir) / name).string();
}

std::unique_ptr<Bundle> Bundle::Open(const std::string& assetsDir, const std::string& name) {
  std::string folder = FolderOf(assetsDir, name);
  // An empty name would resolve to the assets folder itself and open it as a bundle.
  if (name.empty()) return nullptr;
  std::vector<std::string> all;
  if (!ListFolder(folder, &all)) {
    // A bundle of compiled-in templates only needs no folder on disk.
    if (TemplateRegistry::Names(name).empty()) return nullptr;
    return std::unique_ptr<Bundle>(new Bundle(name, folder, {}));
  }
  std::vector<std::string> files;
  for (auto& file : all)
    if (Listed(file)) files.push_back(std::move(file));
  // readdir gives no fixed order; sorting makes listings repeatable and decides which file Load
  // finds first.
  std::sort(files.begin(), files.end());
  return std::unique_ptr<Bundle>(new Bundle(name, folder, std::move(files)));
}

std::vector<std::string> Bundle::ListNames() const {
  std::vector<std::string> names = TemplateRegistry::Names(name_);
  for (const auto& f : files_) names.push_back(Stem(f));
  return names;
}

bool Bundle::ListFolder(const std::string& folder, std::vector<std::string>* files) {
  files->clear();
  DIR* dir = opendir(folder.c_str());
  if (!dir) {
    // A folder that cannot be listed is there but shows nothing.
    struct stat st;
    return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  }
  while (const dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    bool regular = e->d_type == DT_REG;
    // Links, and entries whose type the file system does not report, need a stat. It follows
    // links, so a link to a regular file counts and a broken one is dropped.
    if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
      struct stat st;
      regular = stat((folder + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
    }
    if (regular) files->push_back(name);
  }
  closedir(dir);
  return true;
}

bool Bundle::ReadFile(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  // An empty file sets failbit on ss, not on in, so it still counts as read and gives an empty
  // text.
  if (in.bad()) return false;
  *text = ss.str();
  ++ReadCounter();
  return true;
}

int64_t Bundle::FileReads() { return ReadCounter(); }

AssetPtr Bundle::LoadFile(const std::string& fileName) const {
  auto asset = std::make_shared<Asset>();
  asset->bundle = name_;
  asset->name = Stem(fileName);
  asset->path = (fs::path(folder_) / fileName).string();
  asset->kind = KindFromFileName(fileName);
  if (asset->kind == AssetKind::Text || asset->kind == AssetKind::Curve) {
    if (!ReadFile(asset->path, &asset->text)) return nullptr;
  }
  return asset;
}

AssetPtr Bundle::Load(std::string_view name, AssetKind kind) const {
  if (kind == AssetKind::Any || kind == AssetKind::Template) {
    if (auto t = TemplateRegistry::Find(name_, std::string(name))) {
      auto asset = std::make_shared<Asset>();
      asset->bundle = name_;
      asset->name = std::string(name);
      asset->kind = AssetKind::Template;
      asset->tmpl = std::move(t);
      return asset;
    }
    if (kind == AssetKind::Template) return nullptr;
  }
  // The first match in sorted order wins: with Flag.json and Flag.png, Any gives the json and
  // Sprite the png. If that file cannot be read the result is nullptr; no later match is tried.
  for (const auto& f : files_) {
    if (Stem(f) != name) continue;
    if (!KindMatches(KindFromFileName(f), kind)) continue;
    return LoadFile(f);
  }
  return nullptr;
}

std::vector<AssetPtr> Bundle::LoadAll(AssetKind kind) const {
  std::vector<AssetPtr> out;
  if (kind == AssetKind::Any || kind == AssetKind::Template) {
    for (const auto& n : TemplateRegistry::Names(name_))
      if (auto a = Load(n, AssetKind::Template)) out.push_back(std::move(a));
  }
  if (kind == AssetKind::Template) return out;
  for (const auto& f : files_) {
    if (!KindMatches(KindFromFileName(f), kind)) continue;
    if (auto a = LoadFile(f)) out.push_back(std::move(a));
  }
  return out;
}

// The strings are taken by value because the coroutine outlives the call; `out` and `opened` are
// plain pointers and must stay valid until it ends.
Routine Bundle::LoadAllAsync(std::string assetsDir, std::string name, AssetKind kind,
                             std::vector<AssetPtr>* out, bool* opened) {
  // Opening happens "in the background" during one frame, loading during the next.
  std::unique_ptr<Bundle> bundle = Open(assetsDir, name);
  co_await NextFrame{};
  // `opened` is written one frame before `out`; if opening failed the routine ends here and `out`
  // stays untouched.
  if (opened) *opened = bundle != nullptr;
  if (!bundle) co_return;
  std::vector<AssetPtr> all = bundle->LoadAll(kind);
  co_await NextFrame{};
  if (out) *out = std::move(all);
}

}  // namespace engine
