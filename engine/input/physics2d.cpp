/*
 * Finds the enabled colliders under a world point and returns them topmost first. The overload
 * without a scene uses the active one and returns nothing when there is none.
 */
#include "engine/input/physics2d.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/input/collider2d.h"
#include "engine/render/renderer.h"

namespace engine {

std::vector<RaycastHit2D> Physics2D::OverlapPointAll(Vec2 worldPoint) {
  Scene* scene = SceneManager::Active();
  if (!scene) return {};
  return OverlapPointAll(*scene, worldPoint);
}

std::vector<RaycastHit2D> Physics2D::OverlapPointAll(Scene& scene, Vec2 worldPoint) {
  struct Item {
    RaycastHit2D hit;
    int order;
    float z;
    size_t index;
  };
  std::vector<Item> items;
  std::vector<Collider2D*> all = scene.FindAll<Collider2D>();
  for (size_t i = 0; i < all.size(); ++i) {
    Collider2D* c = all[i];
    if (!c->Enabled() || !c->OverlapPoint(worldPoint)) continue;
    // A collider with no renderer on its node or below it sorts as 0.
    int order = 0;
    // The sorting of what is drawn here decides what is on top.
    if (auto* r = c->node()->GetComponentInChildren<Renderer>()) order = r->sortingOrder;
    items.push_back(
        {{c, c->node(), c->node()->Tag(), worldPoint}, order, c->node()->Position().z, i});
  }
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    // Higher sorting order wins, then smaller z, then the later place in the scene's list. Order 5
    // beats order 2 whatever their z, and the index settles full ties, which std::sort would
    // otherwise leave in no fixed order.
    if (a.order != b.order) return a.order > b.order;
    if (a.z != b.z) return a.z < b.z;
    return a.index > b.index;
  });
  std::vector<RaycastHit2D> out;
  out.reserve(items.size());
  for (auto& it : items) out.push_back(it.hit);
  return out;
}

}  // namespace engine
