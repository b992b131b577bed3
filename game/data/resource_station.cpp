/*
 * Loads templates, assets and JSON tables from the bundle folders and keeps them in process-wide
 * caches. Templates and assets are cached under a key made of bundle and file name, tables under
 * their own name. LoadAsset tries the cache first and opens the bundle on a miss; the preload
 * coroutines fill the same caches ahead of time, spread over frames, so that later requests hit.
 * VerifyInstallation is the start-up check: it throws DataError at the first missing folder, bad
 * table or missing art file, and leaves the parsed tables cached, except the text table, which it
 * sets aside for TakeCheckedTexts.
 */
#include "game/data/resource_station.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/assets/bundle.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/font_manifest.h"
#include "game/base/game_options.h"
#include "game/base/singleton.h"
#include "game/data/chd_index_table.h"
#include "game/data/city_table.h"
#include "game/data/dog_table.h"
#include "game/data/exp_table.h"
#include "game/data/house_reset_table.h"
#include "game/data/house_table.h"
#include "game/data/localization_table.h"
#include "game/data/tutorial_table.h"
#include "game/data/upgrade_table.h"
#include "game/data/value_table.h"

namespace fs = std::filesystem;

namespace game {

namespace {

// Tables are owned here through unique_ptr, so the addresses given out by FindTable and AddTable
// survive a rehash of the map and stay valid until ClearCaches.
struct Caches {
  std::unordered_map<std::string, engine::TemplatePtr> templates;
  std::unordered_map<std::string, engine::AssetPtr> assets;
  std::unordered_map<std::string, std::unique_ptr<ITableBase>> tables;
};

Caches& C() {
  static Caches caches;
  return caches;
}

std::string Name(eBundle bundle) { return std::string(BundleName(bundle)); }

// A missing folder throws instead of returning null, which is why callers dereference the result
// without a test.
std::unique_ptr<engine::Bundle> OpenOrThrow(eBundle bundle) {
  auto b = engine::Bundle::Open(ResourceStation::AssetsPath(), Name(bundle));
  if (!b)
    throw DataError("cannot open the bundle " + Name(bundle) + ": the folder " +
                    ResourceStation::BundleFullPath(bundle) + " is missing");
  return b;
}

// Fonts are installed system fonts named by the manifest fonts.json of bundle font (a font file
// is never copied into the bundle), so each manifest entry is a font asset of that bundle.
std::vector<engine::AssetPtr> ManifestFonts(const engine::Bundle& fontBundle) {
  std::vector<engine::AssetPtr> out;
  engine::AssetPtr manifest = fontBundle.Load("fonts", engine::AssetKind::Text);
  // A bundle without a manifest quietly yields no fonts; a malformed manifest yields none either,
  // but is logged.
  if (!manifest) return out;
  engine::FontManifest fonts;
  try {
    fonts = engine::FontManifest::Parse(manifest->text, fontBundle.Folder());
  } catch (const std::exception& e) {
    engine::Log::Error("malformed font manifest " + manifest->path + ": " + e.what());
    return out;
  }
  for (const std::string& name : fonts.Names()) {
    auto a = std::make_shared<engine::Asset>();
    a->bundle = fontBundle.Name();
    a->name = name;
    a->path = fonts.FileFor(name, engine::FontStyle::Normal);
    a->kind = engine::AssetKind::Font;
    out.push_back(std::move(a));
  }
  return out;
}

bool WantsFonts(eBundle bundle, engine::AssetKind kind) {
  return bundle == eBundle::font &&
         (kind == engine::AssetKind::Any || kind == engine::AssetKind::Font);
}

// A bundle asset, or for bundle font a font of its manifest.
engine::AssetPtr LoadFrom(const engine::Bundle& b, eBundle bundle, std::string_view name,
                          engine::AssetKind kind) {
  // The bundle's own file wins over a manifest font of the same name. The manifest is read again
  // each time this falls through to it, as nothing here keeps the parsed list.
  if (engine::AssetPtr a = b.Load(name, kind)) return a;
  if (WantsFonts(bundle, kind))
    for (auto& f : ManifestFonts(b))
      if (f->name == name) return f;
  return nullptr;
}

std::vector<engine::AssetPtr> LoadAllFrom(const engine::Bundle& b, eBundle bundle,
                                          engine::AssetKind kind) {
  std::vector<engine::AssetPtr> all = b.LoadAll(kind);
  if (WantsFonts(bundle, kind))
    for (auto& f : ManifestFonts(b)) all.push_back(std::move(f));
  return all;
}

void CacheBatch(eBundle bundle, const std::vector<engine::AssetPtr>& all, size_t from, size_t to,
                bool asTemplates) {
  for (size_t i = from; i < to; ++i) {
    const engine::AssetPtr& a = all[i];
    // Null entries have no name to build a key from.
    if (!a) continue;
    std::string key = ResourceStation::Key(bundle, a->name);
    // In template mode an asset of another kind is stored with a null template. LoadAsset reads
    // such an entry as a miss and goes on to the bundle, though the key still counts in
    // TemplateCacheSize.
    if (asTemplates)
      ResourceStation::AddToTemplatePool(
          key, a->kind == engine::AssetKind::Template ? a->tmpl : nullptr);
    else
      ResourceStation::AddAssetToPool(key, a);
  }
}

// The shared frame split of CacheAllTemplate and CacheAllAsset.
engine::Routine CacheAll(eBundle bundle, std::vector<engine::AssetPtr> all, bool asTemplates) {
  const size_t n = all.size();
  if (n == 0) co_return;
  // Up to 100 assets go into the first frame and a longer list is halved: 100 gives batches of 100
  // and 0, while 101 gives 50 and 51. A list that is not empty takes both frame waits, even when
  // its second batch is empty.
  const size_t firstEnd = n <= 100 ? n : n / 2;
  CacheBatch(bundle, all, 0, firstEnd, asTemplates);
  co_await engine::NextFrame{};
  CacheBatch(bundle, all, firstEnd, n, asTemplates);
  co_await engine::NextFrame{};
}

}  // namespace

// Touching the caches builds them before this constructor finishes. If the singleton is itself a
// static object, they are therefore destroyed after it and remain usable in its destructor.
ResourceStation::ResourceStation() { (void)C(); }

void ResourceStation::Initialize() { (void)Singleton<ResourceStation>::Instance(); }

ResourceStation* ResourceStation::Instance() { return Singleton<ResourceStation>::Instance(); }

std::string ResourceStation::AssetsPath() {
  std::string dir = GameOptions::Get().assetsDir;
  // The default is filled in before back() is called, which is undefined on an empty string. The
  // result ends in a slash, so "data" becomes "data/" and callers can append a name directly.
  if (dir.empty()) dir = "assets";
  if (dir.back() != '/') dir += '/';
  return dir;
}

// Unlike AssetsPath, the result has no trailing slash ("assets/table" by default), so TablePath
// adds its own.
std::string ResourceStation::BundleFullPath(eBundle bundle) { return AssetsPath() + Name(bundle); }

// Bundle ui and file "Panel" give "ui_Panel". Each cache access by bundle and name must build its
// key here, or preloaded entries would not be found.
std::string ResourceStation::Key(eBundle bundle, std::string_view fileName) {
  std::string key = Name(bundle);
  key += '_';
  key += fileName;
  return key;
}

engine::AssetPtr ResourceStation::BundleLoad(eBundle bundle, std::string_view name,
                                             engine::AssetKind kind) {
  // The bundle is opened for this one load and closed on return. A missing folder throws, while a
  // missing asset comes back as null.
  auto b = OpenOrThrow(bundle);
  return LoadFrom(*b, bundle, name, kind);
}

engine::TemplatePtr ResourceStation::Load(eBundle bundle, std::string_view templateName) {
  engine::AssetPtr a = BundleLoad(bundle, templateName, engine::AssetKind::Template);
  // Only a template that was found is cached, so a missing one is looked for in the bundle again
  // on the next request.
  if (!a || !a->tmpl) return nullptr;
  AddToTemplatePool(Key(bundle, templateName), a->tmpl);
  return a->tmpl;
}

engine::TemplatePtr ResourceStation::GetTemplateFromPool(const std::string& key) {
  auto it = C().templates.find(key);
  return it == C().templates.end() ? nullptr : it->second;
}

engine::TemplatePtr ResourceStation::GetTemplateFromPool(eBundle bundle,
                                                         std::string_view templateName) {
  return GetTemplateFromPool(Key(bundle, templateName));
}

void ResourceStation::AddToTemplatePool(const std::string& key, engine::TemplatePtr tmpl) {
  // emplace leaves an existing entry alone: whatever was first stored under a key stays there
  // until ClearCaches.
  C().templates.emplace(key, std::move(tmpl));
}

engine::TemplatePtr ResourceStation::LoadAsset(eBundle bundle, std::string_view templateName) {
  if (auto t = GetTemplateFromPool(bundle, templateName)) return t;
  return Load(bundle, templateName);
}

engine::Node* ResourceStation::LoadSceneObject(eBundle bundle, std::string_view templateName,
                                               engine::Node* parent) {
  engine::TemplatePtr t = LoadAsset(bundle, templateName);
  // A missing template is logged and becomes null, which PoolSystem::NewLoad passes on without
  // recording it. A missing bundle folder does not get this far, because LoadAsset throws.
  if (!t) {
    engine::Log::Error("no template " + std::string(templateName) + " in bundle " + Name(bundle));
    return nullptr;
  }
  return t->Instantiate(parent);
}

engine::AssetPtr ResourceStation::GetAssetFromPool(const std::string& key, engine::AssetKind kind) {
  auto it = C().assets.find(key);
  if (it == C().assets.end()) {
    // The first LoadAsset of a file that was not preloaded also comes through here, so this
    // message may be followed by a successful load from the bundle.
    engine::Log::Error(fmt::format("key = {0}  is NOT EXIST!!!", key));
    return nullptr;
  }
  // The key does not contain the kind, so a hit can be of the wrong one. Null sends LoadAsset to
  // the bundle for the kind that was asked for.
  if (!it->second || !engine::KindMatches(it->second->kind, kind)) return nullptr;
  return it->second;
}

void ResourceStation::AddAssetToPool(const std::string& key, engine::AssetPtr asset) {
  C().assets.emplace(key, std::move(asset));
}

engine::AssetPtr ResourceStation::LoadAsset(eBundle bundle, std::string_view fileName,
                                            engine::AssetKind kind) {
  std::string key = Key(bundle, fileName);
  if (auto a = GetAssetFromPool(key, kind)) return a;
  engine::AssetPtr a = BundleLoad(bundle, fileName, kind);
  if (a) AddAssetToPool(key, a);
  return a;
}

std::vector<engine::AssetPtr> ResourceStation::LoadAssets(eBundle bundle,
                                                          const std::vector<std::string>& fileNames,
                                                          engine::AssetKind kind) {
  std::vector<engine::AssetPtr> out;
  out.reserve(fileNames.size());
  std::unique_ptr<engine::Bundle> open;  // opened at the first miss, closed on return
  for (const auto& name : fileNames) {
    std::string key = Key(bundle, name);
    engine::AssetPtr a = GetAssetFromPool(key, kind);
    if (!a) {
      if (!open) open = OpenOrThrow(bundle);
      a = LoadFrom(*open, bundle, name, kind);
      if (a) AddAssetToPool(key, a);
    }
    // A null is pushed too, so that out[i] answers fileNames[i]: three names with the second one
    // missing give three entries with null in the middle.
    out.push_back(std::move(a));
  }
  return out;
}

std::vector<engine::AssetPtr> ResourceStation::LoadAllAsset(eBundle bundle,
                                                            engine::AssetKind kind) {
  // The temporary bundle lives until the end of this full expression, so it stays open for the
  // whole call. The result is not put into the cache.
  return LoadAllFrom(*OpenOrThrow(bundle), bundle, kind);
}

std::string ResourceStation::TablePath(std::string_view tableName) {
  return BundleFullPath(eBundle::table) + "/" + std::string(tableName) + ".json";
}

std::string ResourceStation::LoadTableText(const std::string& name) {
  // Opened directly rather than through OpenOrThrow, so that the error can name the table that was
  // wanted as well as the folder.
  auto b = engine::Bundle::Open(AssetsPath(), Name(eBundle::table));
  if (!b)
    throw DataError("missing table " + TablePath(name) + " (the bundle folder " +
                    BundleFullPath(eBundle::table) + " does not exist)");
  engine::AssetPtr a = b->Load(name, engine::AssetKind::Text);
  if (!a) throw DataError("missing table " + TablePath(name));
  return a->text;
}

const ITableBase* ResourceStation::FindTable(const std::string& name) {
  auto it = C().tables.find(name);
  return it == C().tables.end() ? nullptr : it->second.get();
}

const ITableBase& ResourceStation::AddTable(const std::string& name,
                                            std::unique_ptr<ITableBase> table) {
  // When the name is already taken, the stored table stays and the new one is discarded, which
  // keeps earlier references valid. Callers must go on with the returned reference, not with a
  // pointer to the table they passed in.
  auto [it, added] = C().tables.emplace(name, std::move(table));
  return *it->second;
}

namespace {

// "Fonts & Materials/Baloo-Regular SDF" gives "Baloo-Regular SDF"; a name without a slash comes
// back whole.
std::string LastPart(std::string_view path) {
  auto slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

// The full name is tried first and its last path part second, so a font can be found under either.
// A missing font folder gives null here instead of DataError, and the result is not cached, so
// each call opens the bundle.
engine::AssetPtr ResourceStation::LoadSdfFont(std::string_view font) {
  auto b = engine::Bundle::Open(AssetsPath(), Name(eBundle::font));
  if (!b) return nullptr;
  if (auto a = LoadFrom(*b, eBundle::font, font, engine::AssetKind::Font)) return a;
  return LoadFrom(*b, eBundle::font, LastPart(font), engine::AssetKind::Font);
}

engine::AssetPtr ResourceStation::LoadSdfSpriteAsset(std::string_view spriteAsset) {
  auto b = engine::Bundle::Open(AssetsPath(), Name(eBundle::font));
  if (!b) return nullptr;
  return b->Load(LastPart(spriteAsset), engine::AssetKind::Any);
}

namespace {

// The whole bundle over two frames (Bundle::LoadAllAsync); a missing folder is logged and leaves
// `*opened` false.
engine::Routine PreLoadBundle(eBundle bundle, engine::AssetKind kind,
                              std::vector<engine::AssetPtr>* all, bool* opened) {
  // Both pointers refer to locals of the awaiting coroutine, whose frame must stay alive until
  // this routine has finished writing through them.
  co_await engine::Bundle::LoadAllAsync(ResourceStation::AssetsPath(), Name(bundle), kind, all,
                                        opened);
  if (!*opened)
    engine::Log::Error("cannot preload the bundle " + Name(bundle) + ": the folder " +
                       ResourceStation::BundleFullPath(bundle) + " is missing");
}

}  // namespace

engine::Routine ResourceStation::PreLoadAllTemplate(eBundle bundle) {
  std::vector<engine::AssetPtr> all;
  bool opened = false;
  co_await PreLoadBundle(bundle, engine::AssetKind::Any, &all, &opened);
  // The missing folder has already been logged. Ending normally lets the other preloads of
  // PreloadEverything carry on.
  if (!opened) co_return;
  co_await CacheAllTemplate(bundle, std::move(all));
}

engine::Routine ResourceStation::PreLoadAllAsset(eBundle bundle, engine::AssetKind kind) {
  std::vector<engine::AssetPtr> all;
  bool opened = false;
  co_await PreLoadBundle(bundle, kind, &all, &opened);
  if (!opened) co_return;
  // The manifest fonts come after the bundle's own files, so where a name occurs twice the cache
  // keeps the file, the same preference as in LoadFrom.
  if (WantsFonts(bundle, kind))
    if (auto b = engine::Bundle::Open(AssetsPath(), Name(bundle)))
      for (auto& f : ManifestFonts(*b)) all.push_back(std::move(f));
  co_await CacheAllAsset(bundle, std::move(all));
}

engine::Routine ResourceStation::CacheAllTemplate(eBundle bundle,
                                                  std::vector<engine::AssetPtr> all) {
  // CacheAll takes the vector by value, so the assets live in its coroutine frame across the
  // waits, whatever becomes of the caller's copy.
  return CacheAll(bundle, std::move(all), true);
}

engine::Routine ResourceStation::CacheAllAsset(eBundle bundle, std::vector<engine::AssetPtr> all) {
  return CacheAll(bundle, std::move(all), false);
}

engine::Routine ResourceStation::PreLoadAllUI(eBundle bundle,
                                              std::map<std::string, engine::AssetPtr>* pairs) {
  std::vector<engine::AssetPtr> all;
  bool opened = false;
  co_await PreLoadBundle(bundle, engine::AssetKind::Any, &all, &opened);
  if (!opened) co_return;
  // The assets go into the caller's map and not into the caches, so the map must outlive the
  // routine. Where a name occurs twice the first asset is kept, and with a null map the bundle is
  // loaded but nothing is handed over.
  if (pairs)
    for (auto& a : all)
      if (a) pairs->emplace(a->name, a);
}

engine::Routine ResourceStation::PreloadEverything() {
  using engine::AssetKind;
  // Every routine is started before the first wait, so the bundles load side by side: 1 for fonts,
  // 2 for audio, 4 for sprites and 13 for templates make 20 handles. Waiting for them in turn ends
  // when the slowest is done, since a finished handle passes its wait.
  std::vector<engine::Handle> running;
  running.push_back(engine::Routines::Start(PreLoadAllAsset(eBundle::font, AssetKind::Font)));
  for (eBundle b : {eBundle::sound, eBundle::bgm_stage1})
    running.push_back(engine::Routines::Start(PreLoadAllAsset(b, AssetKind::AudioClip)));
  for (eBundle b : {eBundle::dogesprite, eBundle::dogebody, eBundle::icon, eBundle::share})
    running.push_back(engine::Routines::Start(PreLoadAllAsset(b, AssetKind::Sprite)));
  for (eBundle b :
       {eBundle::element, eBundle::ui, eBundle::game, eBundle::city, eBundle::particle,
        eBundle::tutorial, eBundle::house, eBundle::doge1_1, eBundle::doge1_2, eBundle::doge1_3,
        eBundle::dogerun1_1, eBundle::dogerun1_2, eBundle::dogerun1_3})
    running.push_back(engine::Routines::Start(PreLoadAllTemplate(b)));
  for (const engine::Handle& h : running) {
    // Named, not a temporary: GCC 12 destroys a lambda temporary in a co_await twice.
    engine::WaitUntil wait{[h] { return !h.IsRunning(); }};
    co_await wait;
  }
}

std::vector<eBundle> ResourceStation::RequiredBundles() {
  std::vector<eBundle> out;
  // AllBundles leaves out None, so 28 members minus material and shader give 26 folders that must
  // exist.
  for (eBundle b : AllBundles())
    if (b != eBundle::material && b != eBundle::shader) out.push_back(b);
  return out;
}

const std::vector<std::string>& ResourceStation::TableNames() {
  // These are the ten tables VerifyInstallation goes through one by one; a new table has to be
  // added in both places.
  static const std::vector<std::string> names = {
      CHDIndexTable::TableName,     CityTable::TableName,       DogTable::TableName,
      ExpTable::TableName,          HouseResetTable::TableName, HouseTable::TableName,
      LocalizationTable::TableName, TutorialTable::TableName,   UpgradeTable::TableName,
      ValueTable::TableName};
  return names;
}

namespace {

// Reads the "bundles" member of the art manifest (bundle name -> its file names) and stops
// there: the rest of the manifest describes the art for its makers, and reading all of it
// cost more than everything else the start does before its first frame.
class ArtBundlesReader : public nlohmann::json::json_sax_t {
 public:
  std::vector<std::pair<std::string, std::vector<std::string>>> bundles;
  bool found = false;      // the "bundles" object was read whole
  bool malformed = false;  // not an object, or "bundles" not an object

  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool string(string_t& v) override {
    if (depth_ == 3 && inBundles_ && !bundles.empty()) bundles.back().second.push_back(v);
    return Value();
  }
  bool key(string_t& k) override {
    // Each top-level key sets the flag afresh, so strings nested in other members are not taken
    // for file names.
    if (depth_ == 1) inBundles_ = k == "bundles";
    if (depth_ == 2 && inBundles_) bundles.push_back({k, {}});
    return true;
  }
  bool start_object(std::size_t) override {
    ++depth_;
    return true;
  }
  bool end_object() override {
    --depth_;
    // The depth returns to 1 when the "bundles" object itself closes. Returning false makes the
    // parser stop, so found is needed to tell this stop from a failure.
    if (depth_ == 1 && inBundles_) {
      found = true;
      return false;  // all that is needed: stop reading
    }
    return true;
  }
  bool start_array(std::size_t) override {
    // An array as the root or as the value of "bundles" has the wrong shape. Elsewhere it is
    // counted, which is what puts the file names at depth 3.
    if (depth_ == 0 || (depth_ == 1 && inBundles_)) return Bad();
    ++depth_;
    return true;
  }
  bool end_array() override {
    --depth_;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return Bad();
  }

 private:
  // A plain value is refused as the root or directly under "bundles"; anywhere else it is passed
  // over and reading goes on.
  bool Value() { return (depth_ == 0 || (depth_ == 1 && inBundles_)) ? Bad() : true; }
  bool Bad() {
    malformed = true;
    return false;
  }
  // Counts the open objects and arrays: 1 inside the root, 2 inside "bundles", 3 inside one
  // bundle's list. In {"bundles":{"ui":["a.png"]}} the key "ui" arrives at depth 2 and "a.png" at
  // depth 3.
  int depth_ = 0;
  bool inBundles_ = false;
};

}  // namespace

void ResourceStation::VerifyArt() {
  // The art manifest lists every bundle whose art is files and each of those files: all of
  // them must be there, also in a bundle whose templates are compiled in (ui, city, house).
  const std::string manifest = AssetsPath() + kArtManifest;
  std::string text;
  if (!engine::Bundle::ReadFile(manifest, &text))
    throw DataError("broken installation: the art manifest " + manifest + " is missing");
  ArtBundlesReader reader;
  nlohmann::json::sax_parse(text, &reader);
  // Both flags are needed: a well-formed manifest without a "bundles" member is read to its end
  // without being marked malformed, and only found shows the lack.
  if (reader.malformed || !reader.found)
    throw DataError("broken installation: the art manifest " + manifest + " is malformed");
  std::vector<std::string> listed;
  for (const auto& [bundle, files] : reader.bundles) {
    const std::string folder = AssetsPath() + bundle;
    // One listing of the folder rather than a look-up per file.
    if (!engine::Bundle::ListFolder(folder, &listed))
      throw DataError("broken installation: the bundle folder " + folder + " is missing");
    // Only listed files are looked up in the set, so extra files in the folder do no harm.
    const std::unordered_set<std::string> present(listed.begin(), listed.end());
    for (const auto& file : files)
      if (!present.count(file))
        throw DataError("broken installation: " + folder + "/" + file + " is missing");
  }
}

namespace {
std::unique_ptr<TableBase<LocalizationData>>& CheckedTexts() {
  static std::unique_ptr<TableBase<LocalizationData>> texts;
  return texts;
}
}  // namespace

std::unique_ptr<TableBase<LocalizationData>> ResourceStation::TakeCheckedTexts() {
  // Moving out leaves the holder null, so the parsed texts can be taken once; a second call, or
  // one before VerifyInstallation has parsed them, gives null.
  return std::move(CheckedTexts());
}

void ResourceStation::VerifyInstallation() {
  std::error_code ec;
  // With the error_code overload, a path that cannot be examined counts as missing and gets the
  // message below, instead of raising a filesystem exception.
  if (!fs::is_directory(AssetsPath(), ec))
    throw DataError("broken installation: the assets folder " + AssetsPath() + " is missing");
  // The folders are checked before the tables, so a missing table folder is reported as a broken
  // installation and not as one missing table.
  for (eBundle b : RequiredBundles())
    if (!engine::Bundle::Open(AssetsPath(), Name(b)))
      throw DataError("broken installation: the bundle folder " + BundleFullPath(b) +
                      " is missing");
  // Parsing every table here turns a bad table into one message at start, not a fault later.
  LoadJson<CHDIndexTable>();
  LoadJson<CityTable>();
  LoadJson<DogTable>();
  LoadJson<ExpTable>();
  LoadJson<HouseResetTable>();
  LoadJson<HouseTable>();
  // The text table is only checked, not cached: loading it fixes the process language, which
  // the loading scene sets later.
  if (!FindTable(LocalizationTable::TableName)) {
    std::string text = LoadTableText(LocalizationTable::TableName);
    try {
      // The plain base class parses the rows without running the LocalizationTable constructor,
      // which is what would set the language.
      CheckedTexts() =
          std::make_unique<TableBase<LocalizationData>>(text, LocalizationTable::TableName);
    } catch (const DataError& e) {
      throw DataError("malformed table " + TablePath(LocalizationTable::TableName) + ": " +
                      e.what());
    }
  }
  LoadJson<TutorialTable>();
  LoadJson<UpgradeTable>();
  LoadJson<ValueTable>();
  // The value table's fields are read on demand; reading one proves the "Common" row is there.
  try {
    (void)LoadJson<ValueTable>().MaxLevelRunSpeed();
  } catch (const DataError& e) {
    throw DataError("malformed table " + TablePath(ValueTable::TableName) + ": " + e.what());
  }
  VerifyArt();
}

size_t ResourceStation::TemplateCacheSize() { return C().templates.size(); }
size_t ResourceStation::AssetCacheSize() { return C().assets.size(); }
size_t ResourceStation::TableCacheSize() { return C().tables.size(); }

// Tables are destroyed here, so no reference from FindTable or AddTable may be used afterwards.
// Assets are shared, and those still held elsewhere survive.
void ResourceStation::ClearCaches() {
  C().templates.clear();
  C().assets.clear();
  C().tables.clear();
  CheckedTexts().reset();
}

}  // namespace game
