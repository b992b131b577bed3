// The asset check: every sprite, clip, font and template that a template, a table or the code
// asks for exists in its bundle, and no art or sound file under assets/ goes unused.
//
// What counts as asked for:
//  - everything a registered template references once built (sprites of SpriteRenderer, Image
//    and particle systems, sprite keys of animation clips, clips of audio sources, fonts of
//    texts), and the screens that the loading and game scenes build in code;
//  - the table rows that name art (doges, share backgrounds, city flags, houses);
//  - the popup templates of eUI and the clips of SoundName and BGMName;
//  - the names the game's sources pass as literals to Sprite("bundle", ...),
//    (eBundle::bundle, ...) and AudioClips::Load("bundle", ...), also as ternaries and as
//    numbered families ("badge" + std::to_string(n)).
// A file also counts as used when a string literal in the sources of the game or the engine
// names it.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/template_registry.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/node.h"
#include "engine/render/animator.h"
#include "engine/render/asset_paths.h"
#include "engine/render/font_manifest.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "engine/ui/text.h"
#include "game/audio/music_system.h"
#include "game/base/data_error.h"
#include "game/base/game_options.h"
#include "game/city/city_templates.h"
#include "game/data/chd_index_table.h"
#include "game/data/city_table.h"
#include "game/data/dog_table.h"
#include "game/data/e_bundle.h"
#include "game/data/house_table.h"
#include "game/data/resource_station.h"
#include "game/popups/house_popup_templates.h"
#include "game/popups/popup_ads_reward.h"
#include "game/popups/popup_album.h"
#include "game/popups/popup_loading.h"
#include "game/popups/popup_offline.h"
#include "game/popups/popup_option.h"
#include "game/popups/popup_rate.h"
#include "game/popups/popup_rows.h"
#include "game/popups/popup_share.h"
#include "game/scene/game_scene.h"
#include "game/scene/loading_screen.h"
#include "game/track/animal_templates.h"
#include "game/track/track_templates.h"
#include "game/tutorial/finger.h"
#include "game/ui/e_ui.h"
#include "game/ui/ui_station.h"
#include "tests/support/test_app.h"

namespace fs = std::filesystem;
using namespace game;

namespace {

// ---- the registrations this check runs --------------------------------------------------------

struct Registration {
  // CheckRegistrations compares this text with the names it finds in the headers, so a static
  // member has to be spelled Class::RegisterTemplate.
  const char* name;  // as declared in the game's headers
  std::function<void()> call;
};

// The list is kept by hand. A new registration function needs an entry here with both its name and
// its call; until then CheckRegistrations reports it and its templates are not walked through this
// list.
const std::vector<Registration>& Registrations() {
  static const std::vector<Registration> all = {
      {"RegisterCityTemplates", [] { RegisterCityTemplates(); }},
      {"RegisterHousePopupTemplates", [] { RegisterHousePopupTemplates(); }},
      {"RegisterTrackTemplates", [] { RegisterTrackTemplates(); }},
      {"RegisterGameSceneTemplates", [] { RegisterGameSceneTemplates(); }},
      {"PopupLoading::RegisterTemplate", [] { PopupLoading::RegisterTemplate(); }},
      {"PopupAdsReward::RegisterTemplate", [] { PopupAdsReward::RegisterTemplate(); }},
      {"PopupOffline::RegisterTemplate", [] { PopupOffline::RegisterTemplate(); }},
      {"RegisterMenuPopupTemplates", [] { RegisterMenuPopupTemplates(); }},
      {"PopupAlbum::RegisterTemplate", [] { PopupAlbum::RegisterTemplate(); }},
      {"PopupShare::RegisterTemplate", [] { PopupShare::RegisterTemplate(); }},
      {"PopupRate::RegisterTemplate", [] { PopupRate::RegisterTemplate(); }},
      {"PopupOption::RegisterTemplate", [] { PopupOption::RegisterTemplate(); }},
      {"RegisterAnimalTemplates", [] { RegisterAnimalTemplates(); }},
      {"Finger::RegisterTemplate", [] { Finger::RegisterTemplate(); }},
  };
  return all;
}

// ---- the installed files ------------------------------------------------------------------------

std::string AssetsRoot() {
  // Trailing slashes are dropped because callers append their own, as in "/font/fonts.json".
  std::string root = GameOptions::Get().assetsDir;
  while (!root.empty() && root.back() == '/') root.pop_back();
  return root;
}

// Folders and files that are not art or sound looked up by name.
bool IsExcluded(const std::string& rel) {
  // The closing slash is part of the prefix, so "table/x.json" is excluded while a folder called
  // "tables" would not be.
  static const std::vector<std::string> folders = {"table/", "font/", "animationcurve/"};
  for (const auto& f : folders)
    if (rel.rfind(f, 0) == 0) return true;
  const std::string file = fs::path(rel).filename().string();
  if (rel == "AdsSettings.json" || rel == "art_manifest.json") return true;
  return file.rfind("README", 0) == 0 || file.front() == '.';
}

// Every file under assets/ as "bundle/file.ext", sorted.
std::vector<std::string> InstalledFiles() {
  std::vector<std::string> out;
  const fs::path root = AssetsRoot();
  for (auto it =
           fs::recursive_directory_iterator(root, fs::directory_options::follow_directory_symlink);
       it != fs::recursive_directory_iterator(); ++it)
    if (it->is_regular_file()) out.push_back(fs::relative(it->path(), root).generic_string());
  // Directory iteration has no fixed order. Sorting keeps the reports stable and settles which
  // file UseFile finds first when two share a stem.
  std::sort(out.begin(), out.end());
  return out;
}

// Stems (names without extension) of the files of one bundle folder.
std::map<std::string, std::vector<std::string>> StemsByBundle(
    const std::vector<std::string>& files) {
  std::map<std::string, std::vector<std::string>> out;
  for (const auto& rel : files) {
    // Takes just the files that lie exactly one folder deep: "ui/Panel.svg" has the parent "ui",
    // whose own parent is empty, and adds "Panel" under "ui". A file in the root or in a nested
    // folder gets no stem here but stays in the full list.
    fs::path p(rel);
    if (p.has_parent_path() && p.parent_path().parent_path().empty())
      out[p.parent_path().string()].push_back(p.stem().string());
  }
  return out;
}

// ---- the game's sources -------------------------------------------------------------------------

// The text without comments (string and character literals kept intact).
std::string StripComments(const std::string& s) {
  // A small scanner with three cases: a literal is copied whole, so that "//" inside it is no
  // comment; a line comment becomes its newline; a block comment becomes one space, so that the
  // words on both sides don't run together.
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '"' || c == '\'') {
      // Raw strings are rare in the game and hold JSON at most; treat R"( ... )" whole.
      if (c == '"' && i > 0 && s[i - 1] == 'R') {
        size_t open = s.find('(', i);
        // A raw string ends at ')' plus its own delimiter plus a quote. For R"re(x)re" the text
        // between the quote and '(' is "re", so the end to look for is )re". Quotes and
        // backslashes inside have no meaning until then.
        std::string delim = ")" + s.substr(i + 1, open - i - 1) + "\"";
        size_t close = s.find(delim, open);
        size_t end = close == std::string::npos ? s.size() : close + delim.size();
        out += s.substr(i, end - i);
        // One short of the end, because the loop's own ++i still follows.
        i = end - 1;
        continue;
      }
      out += c;
      for (++i; i < s.size(); ++i) {
        out += s[i];
        // An escaped character is copied together with its backslash, so \" doesn't close the
        // literal.
        if (s[i] == '\\' && i + 1 < s.size()) {
          out += s[++i];
        } else if (s[i] == c || s[i] == '\n') {
          break;
        }
      }
    } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
      while (i < s.size() && s[i] != '\n') ++i;
      // The inner loop stopped on the newline and the for loop steps over it, so it is put back by
      // hand. LineOf counts newlines in this text.
      out += '\n';
    } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
      size_t end = s.find("*/", i + 2);
      i = end == std::string::npos ? s.size() : end + 1;
      out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

struct SourceFile {
  std::string path;  // relative to the repository
  std::string code;  // without comments
};

const std::vector<SourceFile>& GameSources() {
  // Built on the first call and kept, since the code scans and the registration check all go
  // through the same texts and reading and stripping them is the slow part.
  static const std::vector<SourceFile> all = [] {
    std::vector<SourceFile> out;
    const fs::path src = fs::path(DOGES_SOURCE_DIR);
    // The game and the engine it ships with (the engine's own screens, such as the local advert
    // card, draw art of the bundles too); the widget gallery of app/ is a developer's tool.
    for (const char* folder : {"game", "engine"})
      for (auto& e : fs::recursive_directory_iterator(src / folder)) {
        const std::string ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream in(e.path());
        std::stringstream ss;
        ss << in.rdbuf();
        out.push_back({fs::relative(e.path(), src).generic_string(), StripComments(ss.str())});
      }
    // Sorted by path so that problems are listed in the same order on each machine.
    std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.path < b.path; });
    return out;
  }();
  return all;
}

// One argument expression starting at `from`: up to the first ',' or ')' outside brackets.
std::string ArgumentAt(const std::string& code, size_t from, bool stopAtComma) {
  // Depth counts the brackets opened since `from`. A closing bracket at depth 0 belongs to the
  // enclosing call and ends the argument: after the head Sprite("ui", the rest `Pick(a, b))` gives
  // ` Pick(a, b)`. Brackets and commas within a string are ignored, and a ';' outside a string
  // ends the scan at whatever depth.
  int depth = 0;
  bool inString = false;
  size_t i = from;
  for (; i < code.size(); ++i) {
    char c = code[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"')
      inString = true;
    else if (c == '(' || c == '[' || c == '{')
      ++depth;
    else if (c == ')' || c == ']' || c == '}') {
      if (depth == 0) break;
      // With stopAtComma false, a comma at depth 0 is taken into the expression, which then runs
      // to the closing bracket of the call.
      --depth;
    } else if (c == ',' && depth == 0 && stopAtComma)
      break;
    else if (c == ';')
      break;
  }
  return code.substr(from, i - from);
}

// Returns the contents without the quotes, as written in the source: escapes such as \" are
// matched, so they don't end a literal, but they are not decoded.
std::vector<std::string> Literals(const std::string& expr) {
  std::vector<std::string> out;
  static const std::regex lit(R"re("((?:[^"\\]|\\.)*)")re");
  for (std::sregex_iterator it(expr.begin(), expr.end(), lit), end; it != end; ++it)
    out.push_back((*it)[1].str());
  return out;
}

// Puts a backslash before each character that has a meaning in a regular expression ($& stands for
// the match), so "a.b" becomes "a\.b" and matches just itself.
std::string RegexEscape(const std::string& s) {
  static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
  return std::regex_replace(s, special, R"(\$&)");
}

// What an argument expression asks for: exact names, or numbered families as a pattern.
struct Asked {
  std::vector<std::string> names;
  std::vector<std::string> patterns;  // full-match regular expressions
};

// Tries the known shapes in turn, from a lone literal to a composed name, and returns at the first
// that fits. The shapes are anchored at the start, so an expression such as name + "_Roof" fits
// none and yields nothing rather than a wrong name.
Asked Interpret(std::string expr) {
  Asked out;
  expr = std::regex_replace(expr, std::regex(R"(^\s+|\s+$)"), "");
  const std::vector<std::string> lits = Literals(expr);
  if (lits.empty()) return out;  // a name held in a variable: the templates and tables cover it
  // Both "Lock" and std::string("Lock") give the name Lock.
  static const std::regex single(R"re(^(std::string\()?"[^"]*"\)?$)re");
  if (std::regex_match(expr, single)) {
    out.names.push_back(lits[0]);
    return out;
  }
  // cond ? "A" : "B"
  static const std::regex ternary(R"re(^[^"]*\?\s*"[^"]*"\s*:\s*"[^"]*"$)re");
  if (std::regex_match(expr, ternary)) {
    out.names = lits;
    return out;
  }
  // fmt::format("Deco{0}", n)
  static const std::regex format(R"re(^fmt::format\(\s*"([^"]*)")re");
  std::smatch m;
  if (std::regex_search(expr, m, format)) {
    std::string text = m[1].str(), pattern;
    static const std::regex hole(R"(\{[^}]*\})");
    size_t last = 0;
    for (std::sregex_iterator it(text.begin(), text.end(), hole), end; it != end; ++it) {
      // Each hole becomes a run of letters and digits and the text between holes is escaped. For
      // "Deco{0}" the hole is at 4 with length 3: "Deco" plus the run is added, last becomes 7,
      // and nothing remains for the tail.
      pattern += RegexEscape(text.substr(last, it->position() - last)) + "[A-Za-z0-9]+";
      last = it->position() + it->length();
    }
    pattern += RegexEscape(text.substr(last));
    // A format that starts with a hole has no fixed beginning, and its pattern could match nearly
    // the whole bundle, so it isn't used.
    if (text.size() >= 2 && text.front() != '{') out.patterns.push_back(pattern);
    return out;
  }
  // "badge" + std::to_string(n) + "_S"
  static const std::regex numbered(
      R"re(^"([^"]+)"\s*\+\s*std::to_string\([^()]*(\([^()]*\))?[^()]*\)\s*(\+\s*"([^"]*)")?$)re");
  if (std::regex_match(expr, m, numbered))
    out.patterns.push_back(RegexEscape(m[1].str()) + "[0-9]+" + RegexEscape(m[4].str()));
  return out;
}

struct CodeRequest {
  std::string bundle;
  Asked asked;
  std::string where;  // file:line
};

std::string LineOf(const SourceFile& f, size_t pos) {
  // Counts the newlines before pos in the stripped text and adds one, since lines are numbered
  // from 1.
  return fmt::format("{}:{}", f.path, 1 + std::count(f.code.begin(), f.code.begin() + pos, '\n'));
}

std::vector<CodeRequest> CodeRequests() {
  std::vector<CodeRequest> out;
  struct Shape {
    std::regex head;
    bool stopAtComma;
  };
  // Each head captures the bundle and ends just after the comma, where the name's expression
  // starts. In the first two the name is read up to the closing bracket; after eBundle::bundle
  // further arguments may follow, so the next comma ends it.
  static const std::vector<Shape> shapes = {
      {std::regex(R"re(\bSprite\(\s*"([a-z0-9_]+)"\s*,)re"), false},
      {std::regex(R"re(\bAudioClips::Load\(\s*"([a-z0-9_]+)"\s*,)re"), false},
      {std::regex(R"re(\beBundle::([a-z0-9_]+)\s*,)re"), true},
  };
  for (const SourceFile& f : GameSources()) {
    for (const Shape& shape : shapes) {
      for (std::sregex_iterator it(f.code.begin(), f.code.end(), shape.head), end; it != end;
           ++it) {
        const size_t argStart = it->position() + it->length();
        Asked asked = Interpret(ArgumentAt(f.code, argStart, shape.stopAtComma));
        if (asked.names.empty() && asked.patterns.empty()) continue;
        out.push_back({(*it)[1].str(), asked, LineOf(f, it->position())});
      }
    }
  }
  return out;
}

// Every string literal of the game's sources.
std::set<std::string> SourceLiterals() {
  std::set<std::string> out;
  for (const SourceFile& f : GameSources())
    for (const std::string& l : Literals(f.code)) out.insert(l);
  return out;
}

// Numbered names the sources compose anywhere ("badge" + std::to_string(n), later given a
// suffix elsewhere): patterns for the stems that start so.
std::vector<std::regex> NumberedPrefixes() {
  std::vector<std::regex> out;
  // Unlike Interpret, this needs no bundle and looks at whole files, so it only serves to mark
  // files used. The prefix must start with a letter and have at least two characters; the open
  // tail lets "badge" cover a stem such as badge12_S.
  static const std::regex numbered(R"re("([A-Za-z][^"]+)"\s*\+\s*std::to_string\()re");
  for (const SourceFile& f : GameSources())
    for (std::sregex_iterator it(f.code.begin(), f.code.end(), numbered), end; it != end; ++it)
      out.emplace_back(RegexEscape((*it)[1].str()) + "[0-9]+.*");
  return out;
}

// ---- the audit
// ------------------------------------------------------------------------------------

class Audit {
 public:
  std::vector<std::string> templateProblems;  // a template that failed to build or misses art
  std::vector<std::string> tableProblems;
  std::vector<std::string> codeProblems;
  std::vector<std::string> registrationProblems;
  // The strings must have the same form as in `files`, because the search for unused files
  // compares them exactly.
  std::set<std::string> used;  // "bundle/file.ext"
  std::vector<std::string> files;
  // Bundle folder to the stems in it. UseFile and UsePattern look here first, so it must be filled
  // before the walks that call them.
  std::map<std::string, std::vector<std::string>> stems;
  int templatesBuilt = 0;

  // The order matters. The file lists come first because marking depends on them, and the fonts
  // before any text is checked. All registrations, those of the popup rows included, must be done
  // before the templates are walked, and before the tables and the code are, since these accept a
  // template in place of a file.
  void Run() {
    files = InstalledFiles();
    stems = StemsByBundle(files);
    LoadFonts();

    CheckRegistrations();
    // The registry is shared by the whole process. Clearing it drops what other tests put there,
    // such as AssetCheckProbe below, so the audit sees just what the calls after this line
    // register.
    engine::TemplateRegistry::Clear();
    for (const Registration& r : Registrations()) r.call();
    WalkPopupRows();
    WalkTemplates();
    WalkScenes();
    WalkTables();
    WalkCode();
  }

  void LoadFonts() {
    std::string error;
    fonts_ = engine::FontManifest::Load(AssetsRoot() + "/font/fonts.json", &error);
    // Reported once here; CheckFont then skips its work, so a missing manifest doesn't add a line
    // for each text.
    if (fonts_.Empty()) templateProblems.push_back("font manifest font/fonts.json: " + error);
  }

  // Builds one template and checks what it references.
  void WalkTemplate(const std::string& bundle, const std::string& name) {
    const std::string where = bundle + "/" + name;
    try {
      engine::TemplatePtr tmpl = engine::TemplateRegistry::Find(bundle, name);
      std::unique_ptr<engine::Node> root = tmpl ? tmpl->Build() : nullptr;
      if (!root) {
        templateProblems.push_back(where + ": the factory built nothing");
        return;
      }
      WalkNode(root.get(), where);
      ++templatesBuilt;
    } catch (const std::exception& e) {
      // A template that throws becomes one problem, and the walk goes on with the next.
      templateProblems.push_back(fmt::format("{}: building it threw: {}", where, e.what()));
    }
  }

  // A file of the bundle with that stem, marked used; "" when there is none.
  std::string UseFile(const std::string& bundle, const std::string& stem) {
    auto it = stems.find(bundle);
    if (it == stems.end()) return "";
    // The extension is left open, since callers know a name and not a file type. The first match
    // in sorted order is returned, so of two files with the same stem in one bundle only that one
    // is marked.
    for (const auto& rel : files) {
      fs::path p(rel);
      if (p.parent_path() == bundle && p.stem() == stem) {
        used.insert(rel);
        return rel;
      }
    }
    return "";
  }
  // Whether the bundle has a template or a file of that name (the file is marked used).
  bool UseAsset(const std::string& bundle, const std::string& name) {
    // Both lookups run before the result is combined. Written as one || expression, a template
    // found first would keep the file of the same name from being marked, and it would be listed
    // as unused.
    bool tmpl = engine::TemplateRegistry::Find(bundle, name) != nullptr;
    bool file = !UseFile(bundle, name).empty();
    return tmpl || file;
  }
  // The names of the bundle (templates and file stems) matching a pattern, files marked used.
  int UsePattern(const std::string& bundle, const std::string& pattern) {
    // regex_match must cover the whole name, so badge[0-9]+_S accepts badge3_S but not badge3_S2.
    // A name that is both a template and a file counts twice, which does no harm as callers only
    // ask whether the result is zero.
    const std::regex re(pattern);
    int n = 0;
    for (const auto& name : engine::TemplateRegistry::Names(bundle))
      if (std::regex_match(name, re)) ++n;
    if (auto it = stems.find(bundle); it != stems.end())
      for (const auto& stem : it->second)
        if (std::regex_match(stem, re)) {
          UseFile(bundle, stem);
          ++n;
        }
    return n;
  }

 private:
  // Every popup kind has a row whose templates register; they are registered here too.
  void WalkPopupRows() {
    RegisterPopupRows(false);
    for (eUI ui : AllUI()) {
      if (ui == eUI::None) continue;
      const UIStation::Row* row = UIStation::GetRow(ui);
      // A row must be able to show the popup and to register its template. Without this test the
      // call below would run an empty RegisterTemplate.
      if (!row || !row->PopShow || !row->RegisterTemplate) {
        registrationProblems.push_back(fmt::format("no popup row serves {}", UIName(ui)));
        continue;
      }
      row->RegisterTemplate();
    }
  }

  // Every registration function the game declares must be one this check calls.
  void CheckRegistrations() {
    std::set<std::string> called;
    for (const Registration& r : Registrations()) called.insert(r.name);
    // The semicolon restricts this to declarations, and the empty brackets to functions without
    // parameters. RegisterPopupRows doesn't end in Templates, so it isn't matched; WalkPopupRows
    // calls it directly.
    static const std::regex freeFn(R"(\bvoid\s+(Register\w*Templates)\s*\(\s*\)\s*;)");
    // Neither '{' nor ';' may stand between the name and the opening brace, so a forward
    // declaration such as `class Node;` is passed over.
    static const std::regex member(R"(\bclass\s+(\w+)[^{;]*\{)");
    static const std::regex staticFn(R"(\bstatic\s+void\s+RegisterTemplate\s*\(\s*\)\s*;)");
    for (const SourceFile& f : GameSources()) {
      if (f.path.size() < 2 || f.path.substr(f.path.size() - 2) != ".h") continue;
      for (std::sregex_iterator it(f.code.begin(), f.code.end(), freeFn), end; it != end; ++it)
        if (!called.count((*it)[1].str()))
          registrationProblems.push_back(
              fmt::format("{} ({}) is not called by this check", (*it)[1].str(), f.path));
      for (std::sregex_iterator it(f.code.begin(), f.code.end(), staticFn), end; it != end; ++it) {
        // The class whose body holds the declaration: the last class opened before it.
        std::string owner;
        // Every class opened before the declaration is visited and the last one wins. In a header
        // with class A { ... }; class B { static void RegisterTemplate(); }; the owner is B, and
        // the name looked up is B::RegisterTemplate.
        const std::string before = f.code.substr(0, it->position());
        for (std::sregex_iterator c(before.begin(), before.end(), member), e; c != e; ++c)
          owner = (*c)[1].str();
        if (!called.count(owner + "::RegisterTemplate"))
          registrationProblems.push_back(
              fmt::format("{}::RegisterTemplate ({}) is not called by this check", owner, f.path));
      }
    }
  }

  void CheckSprite(const engine::Sprite& s, const std::string& where) {
    if (s.Empty()) return;  // filled in at run time
    std::string file = engine::AssetPaths::SpriteFile(s);
    if (file.empty()) {
      templateProblems.push_back(fmt::format("{}: sprite {} is missing", where, s.Id()));
      return;
    }
    UsePath(file);
  }

  // Marks the installed file at `path` (as resolved on disk) used.
  void UsePath(const std::string& path) {
    // Both paths are resolved before the relative one is taken, so that links or ".." in either
    // still lead to the "bundle/file.ext" form.
    used.insert(fs::relative(fs::weakly_canonical(path), fs::weakly_canonical(AssetsRoot()))
                    .generic_string());
  }

  void CheckFont(const std::string& font, const std::string& where) {
    if (fonts_.Empty()) return;
    // An empty font name isn't looked up in the manifest, but the files FileFor gives for it must
    // still exist. An unknown name returns after one problem instead of one for each style.
    if (!font.empty() && !fonts_.Has(font)) {
      templateProblems.push_back(
          fmt::format("{}: font \"{}\" is not in the font manifest", where, font));
      return;
    }
    // Both styles are required, whichever one the text itself is set to.
    for (auto style : {engine::FontStyle::Normal, engine::FontStyle::Bold}) {
      std::string file = fonts_.FileFor(font, style);
      if (file.empty() || !fs::exists(file))
        templateProblems.push_back(
            fmt::format("{}: font \"{}\" has no installed file ({})", where, font, file));
    }
  }

  void WalkNode(const engine::Node* n, const std::string& where) {
    // Children get `where` and not `here`, so a message names the template and the node but not
    // the nodes between them.
    const std::string here = where + "/" + n->Name();
    for (const auto& c : n->Components()) {
      if (auto* t = dynamic_cast<const engine::ISpriteTarget*>(c.get()))
        CheckSprite(t->GetSprite(), here);
      if (auto* ps = dynamic_cast<const engine::ParticleSystem*>(c.get()))
        CheckSprite(ps->sprite, here);
      // Sprites that appear only while a clip plays are not on any renderer yet, so the keys of
      // each track are checked as well.
      if (auto* a = dynamic_cast<const engine::Animator*>(c.get()))
        for (const std::string& clip : a->ClipNames())
          for (const auto& track : a->FindClip(clip)->tracks)
            for (const auto& key : track.sprite) CheckSprite(key.value, here + " clip " + clip);
      if (auto* t = dynamic_cast<const engine::Text*>(c.get())) CheckFont(t->font, here);
      if (auto* t = dynamic_cast<const engine::WorldText*>(c.get())) CheckFont(t->font, here);
      if (auto* a = dynamic_cast<const engine::AudioSource*>(c.get()))
        if (a->clip) {
          if (!fs::exists(a->clip->Path()))
            templateProblems.push_back(
                fmt::format("{}: clip {} is missing", here, a->clip->Path()));
          else
            UsePath(a->clip->Path());
        }
    }
    for (size_t i = 0; i < n->ChildCount(); ++i) WalkNode(n->Child(i), where);
  }

  void WalkTemplates() {
    testing_support::TestApp app;  // for templates whose components look at the scene
    for (eBundle b : AllBundles()) {
      const std::string bundle(BundleName(b));
      for (const std::string& name : engine::TemplateRegistry::Names(bundle))
        WalkTemplate(bundle, name);
    }
  }

  // The two scenes build their screens in code rather than from templates.
  void WalkScenes() {
    {
      // The inner block ends this app before the one for the game scene is made.
      testing_support::TestApp app;
      engine::Node* loader = app.scene().CreateNode("Loader");
      loader->AddComponent<LoadingScreen>();
      WalkNode(loader, "loading scene");
    }
    try {
      // The scene is built by the callback given to the constructor, so the try has to enclose the
      // construction and not just the walk.
      testing_support::TestApp app(1.0 / 60.0, [](engine::Scene& scene) { BuildGameScene(scene); });
      WalkNode(app.scene().Root(), "game scene");
    } catch (const std::exception& e) {
      templateProblems.push_back(std::string("game scene: building it threw: ") + e.what());
    }
  }

  // Adds to the list it is given, so the caller decides which test reports the problem. A template
  // or a file of that name will do.
  void Need(std::vector<std::string>& problems, const std::string& bundle, const std::string& name,
            const std::string& why) {
    if (!UseAsset(bundle, name))
      problems.push_back(fmt::format("{}/{} is missing ({})", bundle, name, why));
  }

  void WalkTables() {
    try {
      const DogTable& dogs = ResourceStation::LoadJson<DogTable>();
      const CHDIndexTable& index = ResourceStation::LoadJson<CHDIndexTable>();
      for (const std::string& id : dogs.GetListID()) {
        const int city = index.CityID(id);
        const std::string why = "DogTable " + id;
        // The city is part of the bundle names below, so without one the rest of the row can't be
        // checked. For city 2 the art is looked for in doge1_2, doge1_2_share and dogerun1_2.
        if (city < 1 || city > 3) {
          tableProblems.push_back(why + ": no city in CHDIndexTable");
          continue;
        }
        Need(tableProblems, "dogesprite", id, why);
        Need(tableProblems, "dogebody", id, why);
        Need(tableProblems, fmt::format("doge1_{}", city), id, why);
        Need(tableProblems, fmt::format("doge1_{}_share", city), id + "_Share", why);
        const std::string run = fmt::format("dogerun1_{}", city);
        // Here a file won't do: the run must be a registered template. Its frames are files or
        // templates named ID_Run_ and a number, and at least one has to exist.
        if (!engine::TemplateRegistry::Find(run, id + "_Run"))
          tableProblems.push_back(fmt::format("{}/{}_Run is missing ({})", run, id, why));
        if (UsePattern(run, RegexEscape(id) + "_Run_[0-9]+") == 0)
          tableProblems.push_back(
              fmt::format("{}/{}_Run_N has no run-cycle frames ({})", run, id, why));
        Need(tableProblems, "share", dogs.ShareBackground(id), why + " ShareBackground");
      }
      const CityTable& cities = ResourceStation::LoadJson<CityTable>();
      for (const std::string& id : cities.GetListID())
        Need(tableProblems, "icon", cities.Flag(id), "CityTable " + id + " Flag");
      const HouseTable& houses = ResourceStation::LoadJson<HouseTable>();
      for (const std::string& id : houses.GetListID())
        Need(tableProblems, "house", id, "HouseTable " + id);
    } catch (const DataError& e) {
      tableProblems.push_back(std::string("cannot read the tables: ") + e.what());
    }
  }

  void WalkCode() {
    for (eUI ui : AllUI()) {
      const std::string name(aUIAttribute::GetFileName(ui));
      // Kinds without a file name have no template to look for.
      if (name.empty()) continue;
      if (!engine::TemplateRegistry::Find("ui", name))
        codeProblems.push_back(
            fmt::format("ui/{} is missing (the popup of eUI::{})", name, UIName(ui)));
    }
    // Starts at 1, so value 0 isn't looked up, and ends at Rabbit. A sound added to the enum after
    // Rabbit is checked only if this bound moves with it; the same goes for CountDown below.
    for (int i = 1; i <= static_cast<int>(SoundName::Rabbit); ++i) {
      const std::string name = ToString(static_cast<SoundName>(i));
      if (!engine::AudioClips::Load("sound", name))
        codeProblems.push_back("sound/" + name + " is missing (SoundName)");
      // Load tells whether the clip exists but adds nothing to `used`, so the file is marked
      // separately.
      UseFile("sound", name);
    }
    for (int i = 1; i <= static_cast<int>(BGMName::CountDown); ++i) {
      const std::string name = ToString(static_cast<BGMName>(i));
      if (!engine::AudioClips::Load("bgm_stage1", name))
        codeProblems.push_back("bgm_stage1/" + name + " is missing (BGMName)");
      UseFile("bgm_stage1", name);
    }
    for (const CodeRequest& r : CodeRequests()) {
      // These folders hold data looked up by other means; IsExcluded leaves the same three out of
      // the search for unused files.
      if (r.bundle == "table" || r.bundle == "font" || r.bundle == "animationcurve") continue;
      for (const std::string& name : r.asked.names)
        if (!UseAsset(r.bundle, name))
          codeProblems.push_back(
              fmt::format("{}/{} is missing (asked for at {})", r.bundle, name, r.where));
      for (const std::string& pattern : r.asked.patterns)
        if (UsePattern(r.bundle, pattern) == 0)
          codeProblems.push_back(fmt::format("{}/ has nothing named like /{}/ (asked for at {})",
                                             r.bundle, pattern, r.where));
    }
    // Files that the code names in some other way (lists of names, lookups by key).
    const std::set<std::string> literals = SourceLiterals();
    const std::vector<std::regex> prefixes = NumberedPrefixes();
    for (const auto& [bundle, names] : stems)
      for (const std::string& stem : names) {
        bool named = literals.count(stem) > 0;
        for (size_t i = 0; !named && i < prefixes.size(); ++i)
          named = std::regex_match(stem, prefixes[i]);
        if (named) UseFile(bundle, stem);
      }
  }

  // Filled by LoadFonts; while it is empty, CheckFont does nothing.
  engine::FontManifest fonts_;
};

// The audit builds every template and both scenes, so it runs once, on the first call, and the
// tests share the result. Whichever test comes first pays for it, and they can run in any order.
const Audit& TheAudit() {
  static const Audit audit = [] {
    Audit a;
    a.Run();
    return a;
  }();
  return audit;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += "\n  " + l;
  return out;
}

}  // namespace

// Tests the source reader by itself, because an expression it fails to understand is dropped
// without a message and the audit would simply check less.
TEST(AssetCheck, SourceScanReadsTheShapesTheGameWrites) {
  struct Case {
    const char* expr;
    std::vector<std::string> names, patterns;
  };
  const Case cases[] = {
      {R"("Coin_Light")", {"Coin_Light"}, {}},
      {R"(unicorn ? "Start_Unicorn" : "Start_Green")", {"Start_Unicorn", "Start_Green"}, {}},
      {R"("badge" + std::to_string(shown) + "_S")", {}, {"badge[0-9]+_S"}},
      {R"("Deco" + std::to_string(id))", {}, {"Deco[0-9]+"}},
      {R"(fmt::format("Flag{}", c))", {}, {"Flag[A-Za-z0-9]+"}},
      {R"(name + "_Roof")", {}, {}},
      {R"(look.sprite)", {}, {}},
  };
  for (const Case& c : cases) {
    Asked a = Interpret(c.expr);
    EXPECT_EQ(a.names, c.names) << c.expr;
    EXPECT_EQ(a.patterns, c.patterns) << c.expr;
  }
  // The line comment leaves its newline. The block comment leaves one space between the two that
  // were around it, hence three spaces after b, and the "//" in the string stays.
  EXPECT_EQ(StripComments("a // \"x\"\nb /* c */ \"//not a comment\""),
            "a \nb   \"//not a comment\"");
}

TEST(AssetCheck, TheCheckSeesTheGame) {
  // A wrong folder or a registry left empty would make every other check pass vacuously.
  const Audit& a = TheAudit();
  // 72 * 2 + 18 is 162, a lower bound, so new templates don't break the test.
  EXPECT_GE(a.templatesBuilt, 72 * 2 + 18) << "the doge bodies, waiting models and houses at least";
  EXPECT_GE(a.files.size(), 500u);
  // If marking stopped working, `used` would shrink while the file list stayed long; at least half
  // must be marked.
  EXPECT_GE(a.used.size(), a.files.size() / 2);
  EXPECT_FALSE(CodeRequests().empty());
}

TEST(AssetCheck, EveryTemplateRegistrationIsCalled) {
  const Audit& a = TheAudit();
  EXPECT_TRUE(a.registrationProblems.empty())
      << "template registrations the check does not run:" << Join(a.registrationProblems);
}

TEST(AssetCheck, EveryTemplateBuildsAndItsArtExists) {
  const Audit& a = TheAudit();
  EXPECT_TRUE(a.templateProblems.empty())
      << a.templateProblems.size() << " problems:" << Join(a.templateProblems);
}

TEST(AssetCheck, EveryTableRowHasItsArt) {
  const Audit& a = TheAudit();
  EXPECT_TRUE(a.tableProblems.empty())
      << a.tableProblems.size() << " problems:" << Join(a.tableProblems);
}

TEST(AssetCheck, EveryNameTheCodeAsksForExists) {
  const Audit& a = TheAudit();
  EXPECT_TRUE(a.codeProblems.empty())
      << a.codeProblems.size() << " problems:" << Join(a.codeProblems);
}

// To clear a name from this list, either something must refer to the file or IsExcluded must cover
// it.
TEST(AssetCheck, NoAssetFileIsUnused) {
  const Audit& a = TheAudit();
  std::vector<std::string> unused;
  for (const std::string& rel : a.files)
    if (!IsExcluded(rel) && !a.used.count(rel)) unused.push_back(rel);
  EXPECT_TRUE(unused.empty()) << unused.size() << " files nothing asks for:" << Join(unused);
}

// Plants three faults next to two good sprites and expects exactly these three reports, which
// shows that the walk reaches child nodes, clip keys and fonts.
TEST(AssetCheck, ATemplateThatDrawsMissingArtIsReported) {
  engine::TemplateRegistry::Register(
      "ui", "AssetCheckProbe", [](const std::string&, const std::string& name) {
        auto root = std::make_unique<engine::Node>(name);
        root->AddComponent<engine::SpriteRenderer>(engine::Sprite("ui", "Panel"));
        engine::Node* child = root->CreateChild("Child");
        child->AddComponent<engine::SpriteRenderer>(engine::Sprite("ui", "NoSuchArt"));
        auto* animator = child->AddComponent<engine::Animator>();
        engine::AnimationClip clip("Blink", 1, true);
        clip.Sprites("", {{0, engine::Sprite("game", "Lock")},
                          {0.5f, engine::Sprite("game", "NoSuchFrame")}});
        animator->AddClip(std::move(clip));
        child->AddComponent<engine::WorldText>()->font = "NoSuchFont";
        return root;
      });
  Audit a;
  // Run isn't called, as it would clear the registry and the probe with it. The fonts must be
  // loaded by hand, or CheckFont would return early and the third problem would be absent.
  a.LoadFonts();
  a.WalkTemplate("ui", "AssetCheckProbe");
  // The order follows the walk: components are visited as they were added, so the child's renderer
  // comes first, then its clip, then its text. The unknown font gives one problem, not one per
  // style.
  ASSERT_EQ(a.templateProblems.size(), 3u) << Join(a.templateProblems);
  EXPECT_NE(a.templateProblems[0].find("ui/NoSuchArt"), std::string::npos);
  EXPECT_NE(a.templateProblems[1].find("game/NoSuchFrame"), std::string::npos);
  EXPECT_NE(a.templateProblems[2].find("NoSuchFont"), std::string::npos);
  // The sprites that were found are marked even though the same template has faults.
  EXPECT_EQ(a.used, (std::set<std::string>{"ui/Panel.svg", "game/Lock.svg"}));
}
