/*
 * Keeps a process-wide table of templates per bundle and builds node trees from them. Register and
 * RegisterFamily fill the table, Find hands out a shared Template, and its Instantiate runs the
 * factory and hangs the result under a parent. Handles are shared pointers, so one that a caller
 * holds keeps working after its entry is replaced or cleared.
 */
#include "engine/assets/template_registry.h"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

Template::Template(std::string bundle, std::string name, TemplateFactory factory)
    : bundle_(std::move(bundle)), name_(std::move(name)), factory_(std::move(factory)) {}

std::unique_ptr<Node> Template::Build() const {
  // Calling an empty std::function would throw.
  if (!factory_) return nullptr;
  std::unique_ptr<Node> node = factory_(bundle_, name_);
  // Replaces whatever name the factory chose.
  if (node) node->SetName(name_);
  return node;
}

Node* Template::Instantiate(Node* parent) const {
  // The parent is settled before Build, so the factory does not run when there is no scene.
  if (!parent) {
    Scene* scene = SceneManager::Active();
    if (!scene) {
      Log::Error("template " + bundle_ + "/" + name_ + " instantiated without a scene");
      return nullptr;
    }
    parent = scene->Root();
  }
  std::unique_ptr<Node> node = Build();
  if (!node) return nullptr;
  return parent->AddChild(std::move(node));
}

namespace {

struct Family {
  TemplateNames names;
  TemplateFactory factory;
};

struct BundleTemplates {
  std::vector<std::string> order;  // single templates, registration order
  std::map<std::string, TemplatePtr> singles;
  std::vector<Family> families;
  // Templates built for family members, so a name always gives the same handle.
  std::map<std::string, TemplatePtr> familyMembers;
};

// A local static is built on first use, so registrations made during static initialisation find
// the map ready.
std::map<std::string, BundleTemplates>& Registry() {
  static std::map<std::string, BundleTemplates> registry;
  return registry;
}

}  // namespace

void TemplateRegistry::Register(const std::string& bundle, const std::string& name,
                                TemplateFactory factory) {
  auto& b = Registry()[bundle];
  // Replacing a template keeps its original place in the order and adds no second entry.
  if (!b.singles.count(name)) b.order.push_back(name);
  b.singles[name] = std::make_shared<Template>(bundle, name, std::move(factory));
}

void TemplateRegistry::RegisterFamily(const std::string& bundle, TemplateNames names,
                                      TemplateFactory factory) {
  auto& b = Registry()[bundle];
  b.families.push_back({std::move(names), std::move(factory)});
  b.familyMembers.clear();
}

TemplatePtr TemplateRegistry::Find(const std::string& bundle, const std::string& name) {
  auto it = Registry().find(bundle);
  if (it == Registry().end()) return nullptr;
  BundleTemplates& b = it->second;
  // Single templates win over families, and among families the one registered first wins.
  if (auto s = b.singles.find(name); s != b.singles.end()) return s->second;
  // A member found once is answered from here without asking the families for their names again.
  if (auto m = b.familyMembers.find(name); m != b.familyMembers.end()) return m->second;
  for (auto& f : b.families) {
    if (!f.names) continue;
    auto names = f.names();
    if (std::find(names.begin(), names.end(), name) != names.end()) {
      auto t = std::make_shared<Template>(bundle, name, f.factory);
      b.familyMembers[name] = t;
      return t;
    }
  }
  return nullptr;
}

std::vector<std::string> TemplateRegistry::Names(const std::string& bundle) {
  std::vector<std::string> out;
  auto it = Registry().find(bundle);
  if (it == Registry().end()) return out;
  std::unordered_set<std::string> seen;
  for (const auto& n : it->second.order)
    if (seen.insert(n).second) out.push_back(n);
  for (const auto& f : it->second.families) {
    if (!f.names) continue;
    for (auto& n : f.names())
      if (seen.insert(n).second) out.push_back(n);
  }
  return out;
}

void TemplateRegistry::Clear() { Registry().clear(); }

}  // namespace engine
