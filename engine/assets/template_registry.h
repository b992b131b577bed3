// Templates: the scene-object blueprints of the game, written as C++ factories and registered by
// (bundle, name). A family registers one factory for many names (every doge ID of a bundle, say);
// its name list is asked for whenever the bundle is listed or a name is looked up.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"

namespace engine {

using TemplateFactory =
    std::function<std::unique_ptr<Node>(const std::string& bundle, const std::string& name)>;
using TemplateNames = std::function<std::vector<std::string>()>;

// One template of one bundle; instantiating it runs its factory.
class Template {
 public:
  Template(std::string bundle, std::string name, TemplateFactory factory);

  const std::string& BundleName() const { return bundle_; }
  const std::string& Name() const { return name_; }

  // A new, parentless node tree named after the template (nullptr if the factory gave none).
  std::unique_ptr<Node> Build() const;
  // A new instance under `parent`, or under the active scene's root when `parent` is null.
  // Returns nullptr (and logs) when there is neither a parent nor an active scene.
  Node* Instantiate(Node* parent = nullptr) const;

 private:
  std::string bundle_;
  std::string name_;
  TemplateFactory factory_;
};

using TemplatePtr = std::shared_ptr<const Template>;

class TemplateRegistry {
 public:
  // Registers (or replaces) the template `name` of `bundle`.
  static void Register(const std::string& bundle, const std::string& name, TemplateFactory factory);
  // Registers one factory for every name that `names()` lists.
  static void RegisterFamily(const std::string& bundle, TemplateNames names,
                             TemplateFactory factory);

  // The template, or nullptr when the bundle has none of that name.
  static TemplatePtr Find(const std::string& bundle, const std::string& name);
  // Every template name of the bundle: single templates in registration order, then each
  // family's names in order; a name appears once.
  static std::vector<std::string> Names(const std::string& bundle);
  // Forgets every registration (tests).
  static void Clear();
};

}  // namespace engine
