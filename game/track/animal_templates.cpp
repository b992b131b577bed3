/*
 * Builds the nodes of the four event animals and registers their factories by bundle and name. An
 * animal comes in two halves: a runner node with its component and a trail or a tap box, and a
 * separate body node with the animated art. The runner has no picture of its own;
 * AnimalLap::LoadBody later hangs the body under it, using the id registered here. Scaling the
 * body thus leaves the runner's tap box as it is.
 */
#include "game/track/animal_templates.h"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/template_registry.h"
#include "engine/core/node.h"
#include "engine/input/collider2d.h"
#include "engine/render/animation_clip.h"
#include "engine/render/puppet.h"
#include "engine/render/trail_renderer.h"
#include "game/base/common.h"
#include "game/data/e_bundle.h"
#include "game/track/cat_run.h"
#include "game/track/rabbit_run.h"
#include "game/track/turtle_run.h"
#include "game/track/unicorn_run.h"

namespace game {

namespace {

using engine::Node;
using engine::Sprite;

// Shared by all bodies, so the art of each needs frames numbered _0 to _3.
constexpr int kRunFrames = 4;

// The unicorn's trail: a soft lilac.
constexpr const char* kUnicornTrail = "B48CFF";

// ---- running bodies -----------------------------------------------------------------------

struct BodyLook {
  // The registered factories keep this bare pointer, so the text has to outlive them; a string
  // constant does.
  const char* id;
  // For the cat, 0.72 times the body scale of 1.5 in BonusLapRun gives a side of 1.08 units.
  float size;          // the art's side in world units before the runner's body scale
  float cycleSeconds;  // one run cycle
};

std::unique_ptr<Node> MakeBody(const std::string& bundle, const BodyLook& look) {
  return MakeRunCycleBody(bundle, look.id, "Animal", std::string(look.id) + "_Run", look.size,
                          look.cycleSeconds);
}

// ---- runners --------------------------------------------------------------------------------

engine::TrailRenderer* AddTrail(Node* root, engine::Color color) {
  auto* trail = root->AddComponent<engine::TrailRenderer>();
  // In seconds: at the 4.5 units per second of a BonusLapRun the trail is about 2 units long.
  trail->time = 0.45f;
  trail->startWidth = 0.38f;
  trail->endWidth = 0.f;
  trail->minVertexDistance = 0.04f;
  trail->sortingOrder = AnimalRun::TRAIL_ORDER;
  trail->startColor = color;
  // `color` is a copy, so the start colour set above stays opaque or not as given; the tail fades
  // out in the same hue.
  color.a = 0;
  trail->endColor = color;
  trail->SetEnabled(false);  // shown once the animal is on the track
  return trail;
}

// T has to derive from AnimalRun. One node plays both parts here: it is what moves and what goes
// back to the pool. The node owns the component, so the returned pointer is for wiring only.
template <class T>
T* AddRunner(Node* root) {
  auto* run = root->AddComponent<T>();
  run->rootTrans = root;
  run->rootObject = root;
  return run;
}

// The bundle argument goes unused, since a runner loads no art itself. Trail and runner sit on the
// same node, so the plain pointer between them lasts as long as both do.
std::unique_ptr<Node> MakeCatRun(const std::string&, const std::string& name) {
  auto root = std::make_unique<Node>(name);
  engine::TrailRenderer* trail = AddTrail(root.get(), Common::HexToColor(CatRun::TRAIL_COLOR));
  AddRunner<CatRun>(root.get())->TrailRendererSpeedUpTaril = trail;
  return root;
}

std::unique_ptr<Node> MakeUnicornRun(const std::string&, const std::string& name) {
  auto root = std::make_unique<Node>(name);
  engine::TrailRenderer* trail = AddTrail(root.get(), Common::HexToColor(kUnicornTrail));
  AddRunner<UnicornRun>(root.get())->TrailRendererSpeedUpTaril = trail;
  return root;
}

std::unique_ptr<Node> MakeTurtleRun(const std::string&, const std::string& name) {
  auto root = std::make_unique<Node>(name);
  root->SetTag("TurtleRun");
  // Tapped anywhere on its shell (it runs along its local y); a little larger than the art.
  engine::Collider2D::Box(root.get(), {1.3f, 1.5f});
  // No trail is set, so CheckSpeedUp returns at once for this runner.
  AddRunner<TurtleRun>(root.get());
  return root;
}

std::unique_ptr<Node> MakeRabbitRun(const std::string&, const std::string& name) {
  auto root = std::make_unique<Node>(name);
  root->SetTag("RabbitRun");
  // A small animal: the box is kept finger-sized. Off until the rabbit first shows up.
  engine::Collider2D* box = engine::Collider2D::Box(root.get(), {1.1f, 1.3f});
  box->SetEnabled(false);
  AddRunner<RabbitRun>(root.get())->boxCollider = box;
  return root;
}

}  // namespace

std::unique_ptr<Node> MakeRunCycleBody(const std::string& bundle, const std::string& name,
                                       const char* part, const std::string& frameStem, float size,
                                       float cycleSeconds) {
  auto root = std::make_unique<Node>(name);
  auto* puppet = root->AddComponent<engine::Puppet>();
  puppet->SetSortingOrder(AnimalRun::BODY_ORDER);
  engine::Puppet::Part art;
  art.name = part;
  art.sprite = Sprite(bundle, frameStem + "_0");
  // Pairs with the BODY_ROTATION of -90 that LoadBody gives the body: 90 - 90 = 0, so the frames
  // end up upright in the runner's own frame.
  art.rotation = 90;
  art.size = {size, size};
  puppet->AddPart(art);
  engine::AnimationClip clip("Run", cycleSeconds, true);
  std::vector<engine::ClipTrack::Key<Sprite>> frames;
  // Spreads the keys evenly from 0: a cycle of 0.36 s puts them at 0, 0.09, 0.18 and 0.27 s,
  // leaving the last frame the remaining 0.09 s.
  for (int i = 0; i < kRunFrames; ++i)
    frames.push_back({cycleSeconds * static_cast<float>(i) / kRunFrames,
                      Sprite(bundle, fmt::format("{0}_{1}", frameStem, i))});
  // The track finds its target by name, so `part` has to be the name given to the part above.
  clip.Sprites(part, frames);
  puppet->AddClip(std::move(clip), true);
  // LoadBody starts the body through PlayDefault, which relies on this choice.
  puppet->SetDefaultClip("Run");
  return root;
}

void RegisterAnimalTemplates() {
  const std::string game = std::string(BundleName(eBundle::game));
  engine::TemplateRegistry::Register(game, "CatRun", MakeCatRun);
  engine::TemplateRegistry::Register(game, "UnicornRun", MakeUnicornRun);
  engine::TemplateRegistry::Register(game, "TurtleRun", MakeTurtleRun);
  engine::TemplateRegistry::Register(game, "RabbitRun", MakeRabbitRun);
  const std::string bodies = std::string(BundleName(eBundle::animalrun));
  // `look` is captured by value below, because the factories run long after the loop variable and
  // the list are gone.
  for (BodyLook look :
       {BodyLook{CatRun::BODY_ID, 0.72f, 0.36f}, BodyLook{UnicornRun::BODY_ID, 0.8f, 0.36f},
        BodyLook{TurtleRun::BODY_ID, 0.72f, 0.6f}, BodyLook{RabbitRun::BODY_ID, 1.5f, 0.32f}})
    engine::TemplateRegistry::Register(
        bodies, look.id,
        [look](const std::string& bundle, const std::string&) { return MakeBody(bundle, look); });
}

}  // namespace game
