/*
 * Gives a drawn element a rectangle on its node and mixes its drawn colour without changing the
 * stored one.
 */
#include "engine/ui/graphic.h"

#include "engine/core/node.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Graphic::Awake() {
  rect_ = node()->GetComponent<RectTransform>();
  if (!rect_) rect_ = node()->AddComponent<RectTransform>();
}

Color Graphic::DrawColor(float alpha) const {
  Color c = color * tint_;
  c.a *= alpha;
  return c;
}

}  // namespace engine
