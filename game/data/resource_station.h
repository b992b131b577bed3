// ResourceStation: every sprite, clip, font, template and design table reaches the game through
// here. A bundle is opened for one load and closed again; what was taken is kept in process-wide
// caches (templates, assets, tables) that the preload routines fill up front.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/template_registry.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/routine/routine.h"
#include "game/base/data_error.h"
#include "game/data/e_bundle.h"
#include "game/data/table_base.h"

namespace game {

struct LocalizationData;

class ResourceStation {
 public:
  ResourceStation();

  // Creates the station (and so its empty caches); does nothing else.
  static void Initialize();
  // The station (created on first use).
  static ResourceStation* Instance();

  // The installed assets folder, ending in "/": the --assets folder, by default the "assets"
  // folder next to the executable.
  static std::string AssetsPath();
  // AssetsPath joined with the bundle's member name.
  static std::string BundleFullPath(eBundle bundle);
  // The cache key "{bundle}_{name}" (dogesprite_Doge1_1_1).
  static std::string Key(eBundle bundle, std::string_view fileName);

  // ---- synchronous loads ----
  // Opens the bundle, loads the named asset of the wanted kind, closes the bundle; nullptr when
  // the bundle has no such asset. A bundle folder that does not exist throws DataError. The fonts
  // of bundle font are the entries of its manifest fonts.json (kind Font, path = the font file).
  static engine::AssetPtr BundleLoad(eBundle bundle, std::string_view name,
                                     engine::AssetKind kind = engine::AssetKind::Any);
  // The template `templateName` of the bundle, added to the template cache; nullptr if the
  // bundle has no template of that name.
  static engine::TemplatePtr Load(eBundle bundle, std::string_view templateName);
  static engine::TemplatePtr GetTemplateFromPool(const std::string& key);
  static engine::TemplatePtr GetTemplateFromPool(eBundle bundle, std::string_view templateName);
  // Adds unless the key is present (a key cached as nothing counts as present).
  static void AddToTemplatePool(const std::string& key, engine::TemplatePtr tmpl);
  // The cached template, else Load.
  static engine::TemplatePtr LoadAsset(eBundle bundle, std::string_view templateName);
  // A new instance of the template under `parent` (the scene root when null), or nullptr.
  static engine::Node* LoadSceneObject(eBundle bundle, std::string_view templateName,
                                       engine::Node* parent);
  // A new instance at the local origin without rotation; its component T (or nullptr).
  template <class T>
  static T* Load(eBundle bundle, std::string_view templateName, engine::Node* parent) {
    engine::Node* n = LoadSceneObject(bundle, templateName, parent);
    if (!n) return nullptr;
    n->SetLocalPosition({0, 0, 0});
    n->SetLocalRotation(0);
    return n->GetComponent<T>();
  }
  // The same at a local 2D position and rotation (degrees about z).
  template <class T>
  static T* Load(eBundle bundle, std::string_view templateName, engine::Node* parent,
                 engine::Vec2 position, float rotation) {
    engine::Node* n = LoadSceneObject(bundle, templateName, parent);
    if (!n) return nullptr;
    n->SetLocalPosition(position);
    n->SetLocalRotation(rotation);
    return n->GetComponent<T>();
  }

  // The cached asset if it is of the wanted kind (nullptr otherwise); an absent key logs
  // "key = {0}  is NOT EXIST!!!".
  static engine::AssetPtr GetAssetFromPool(const std::string& key,
                                           engine::AssetKind kind = engine::AssetKind::Any);
  // Adds unless the key is present.
  static void AddAssetToPool(const std::string& key, engine::AssetPtr asset);
  // The cached asset, else loaded from the bundle and cached. An asset that was not preloaded
  // logs the missing-key error once, at its first load.
  static engine::AssetPtr LoadAsset(eBundle bundle, std::string_view fileName,
                                    engine::AssetKind kind);
  static engine::AssetPtr LoadSprite(eBundle bundle, std::string_view name) {
    return LoadAsset(bundle, name, engine::AssetKind::Sprite);
  }
  static engine::AssetPtr LoadClip(eBundle bundle, std::string_view name) {
    return LoadAsset(bundle, name, engine::AssetKind::AudioClip);
  }
  static engine::AssetPtr LoadFont(eBundle bundle, std::string_view name) {
    return LoadAsset(bundle, name, engine::AssetKind::Font);
  }
  // One result per name, in order (nullptr for a name the bundle lacks); the bundle is opened at
  // the first cache miss and closed after the last name.
  static std::vector<engine::AssetPtr> LoadAssets(eBundle bundle,
                                                  const std::vector<std::string>& fileNames,
                                                  engine::AssetKind kind);
  // Every asset of the bundle (of the wanted kind), synchronously; nothing is cached.
  static std::vector<engine::AssetPtr> LoadAllAsset(
      eBundle bundle, engine::AssetKind kind = engine::AssetKind::Any);

  // The table of class T (T::TableName in bundle `table`), parsed once per process. A missing or
  // malformed table throws DataError naming its file; nothing is cached then.
  template <class T>
  static const T& LoadJson() {
    const std::string name(T::TableName);
    if (const ITableBase* cached = FindTable(name)) return static_cast<const T&>(*cached);
    std::string text = LoadTableText(name);
    std::unique_ptr<ITableBase> table;
    try {
      table = std::make_unique<T>(text);
    } catch (const DataError& e) {
      throw DataError("malformed table " + TablePath(name) + ": " + e.what());
    }
    return static_cast<const T&>(AddTable(name, std::move(table)));
  }
  // The file a table is read from.
  static std::string TablePath(std::string_view tableName);

  // Fonts and SDF sprite assets by their built-in path ("Fonts & Materials/Baloo-Regular SDF"):
  // served from bundle `font` (its manifest fonts.json names the installed font files) under the
  // whole path or its last part; nullptr when it is not installed.
  static engine::AssetPtr LoadSdfFont(std::string_view font);
  static engine::AssetPtr LoadSdfSpriteAsset(std::string_view spriteAsset);

  // ---- preloading (routines spread over frames) ----
  static engine::Routine PreLoadAllTemplate(eBundle bundle);
  static engine::Routine PreLoadAllAsset(eBundle bundle, engine::AssetKind kind);
  // Caches the assets as templates (a non-template as nothing): all in one frame when there are
  // 100 or fewer, else the first half (rounded down) in one frame and the rest in the next.
  static engine::Routine CacheAllTemplate(eBundle bundle, std::vector<engine::AssetPtr> all);
  static engine::Routine CacheAllAsset(eBundle bundle, std::vector<engine::AssetPtr> all);
  // Loads the whole bundle into `pairs` (asset name -> asset) instead of the caches. `pairs`
  // must outlive the routine.
  static engine::Routine PreLoadAllUI(eBundle bundle,
                                      std::map<std::string, engine::AssetPtr>* pairs);
  // The loading scene's whole preload: starts at once the font, sound, music and sprite asset
  // preloads (font; sound, bgm_stage1; dogesprite, dogebody, icon, share) and the template
  // preloads (element, ui, game, city, particle, tutorial, house, doge1_1..3, dogerun1_1..3),
  // then waits for each of the twenty in that order.
  engine::Routine PreloadEverything();

  // ---- installation ----
  // Every bundle the game loads from must have its folder (or, for a bundle of compiled-in
  // templates, registered templates: call this after registering them), and every table must be
  // present and well formed, and every art file of the art manifest on disk (the tables are parsed
  // and cached on the way, except the text table, which is only checked so that the language is not
  // fixed early). Throws DataError with one clear message naming the folder or file otherwise.
  static void VerifyInstallation();
  // The text table VerifyInstallation parsed to check it, handed over once (the loading screen
  // shows its texts before the language is fixed) so it is not parsed twice; nullptr when
  // there is none.
  static std::unique_ptr<TableBase<LocalizationData>> TakeCheckedTexts();
  // The part of it for art: every bundle and file the art manifest (art_manifest.json in the
  // assets folder) lists must be on disk.
  static void VerifyArt();
  static constexpr const char* kArtManifest = "art_manifest.json";
  // The bundles VerifyInstallation requires (all but None, material and shader, which the game
  // never loads by name).
  static std::vector<eBundle> RequiredBundles();
  // Names of the table classes in bundle `table`.
  static const std::vector<std::string>& TableNames();

  static size_t TemplateCacheSize();
  static size_t AssetCacheSize();
  static size_t TableCacheSize();
  // Empties the three caches (tests only; the game never clears them).
  static void ClearCaches();

 private:
  static const ITableBase* FindTable(const std::string& name);
  static const ITableBase& AddTable(const std::string& name, std::unique_ptr<ITableBase> table);
  static std::string LoadTableText(const std::string& name);
};

}  // namespace game
