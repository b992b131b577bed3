/*
 * Builds the node trees the track needs (runners, waiting models, pay labels, the upgrade ring and
 * particle bursts) and hands their factories to the template registry. Registration builds no
 * nodes itself: each factory makes a fresh root, hangs renderers, clips and the script on it,
 * wires the script's pointers and returns ownership to the caller. Clips find their targets by
 * child name, so a renamed child needs its clip paths renamed too. The particle effects share one
 * factory and differ only in the table of values captured with each registration.
 */
#include "game/track/track_templates.h"

#include <fmt/format.h>

#include <memory>

#include "engine/assets/template_registry.h"
#include "engine/core/node.h"
#include "engine/input/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/render/world_text.h"
#include "game/base/data_error.h"
#include "game/data/chd_index_table.h"
#include "game/data/content_counts.h"
#include "game/data/e_bundle.h"
#include "game/data/localization_table.h"
#include "game/data/particle_recycler.h"
#include "game/data/resource_station.h"
#include "game/track/animal_templates.h"
#include "game/track/doge_run.h"
#include "game/track/get_profit.h"
#include "game/track/track_levelup.h"

namespace game {

namespace {

using engine::Color;
using engine::Node;
using engine::Sprite;
using engine::Vec2;

constexpr float kRunCycleSeconds = 0.4f;

// Sorting orders: the waiting doge stands in front of its house; the level-up ring lies on
// the track under the lands.
constexpr int kOrderWaitDoge = -20;
constexpr int kOrderTrackLevelup = -75;

// ---- DogeRun ------------------------------------------------------------------------------

std::unique_ptr<Node> MakeDogeRun(const std::string&, const std::string& name) {
  // The unique_ptr owns the whole tree; the raw pointers taken below point into it and are good
  // only as long as this root lives.
  auto root = std::make_unique<Node>(name);
  root->SetTag("DogeRun");
  auto* trail = root->AddComponent<engine::TrailRenderer>();
  trail->time = 0.2f;
  trail->startWidth = 0.24f;
  trail->endWidth = 0.f;
  trail->minVertexDistance = 0.04f;
  trail->sortingOrder = AnimalRun::TRAIL_ORDER;
  trail->SetEnabled(false);  // shown only while the doge is boosted
  // The doge is tapped anywhere on its body (it runs along its local y).
  engine::Collider2D::Box(root.get(), {0.9f, 1.3f});
  auto* run = root->AddComponent<DogeRun>();
  // Both fields point at the root that carries the script, so the script moves and switches the
  // very node it sits on.
  run->rootTrans = root.get();
  run->rootObject = root.get();
  run->TrailRendererSpeedUpTaril = trail;
  return root;
}

// ---- running bodies -----------------------------------------------------------------------

// The frames "{dogeID}_Run_0".."{dogeID}_Run_3".
std::unique_ptr<Node> MakeRunBody(const std::string& bundle, const std::string& name) {
  // The name already ends in "_Run", added where the family is registered, so it also serves as
  // the stem of the frame names.
  return MakeRunCycleBody(bundle, name, "Doge", name, 0.72f, kRunCycleSeconds);
}

// ---- waiting models -----------------------------------------------------------------------

std::unique_ptr<Node> MakeWaitDoge(const std::string& bundle, const std::string& name) {
  auto root = std::make_unique<Node>(name);
  // The picture sits on a child so that the breathing scales only the art and leaves the root's
  // own transform to whoever places the doge. The clip below addresses it as "Model".
  Node* art = root->CreateChild("Model");
  auto* sr = art->AddComponent<engine::SpriteRenderer>(Sprite(bundle, name));
  sr->size = {1.5f, 1.5f};
  // On a height of 1.5 this puts the origin 0.09 above the picture's lower edge. Scaling works
  // about that point, so the paws stay put while the body stretches.
  sr->pivot = {0.5f, 0.06f};  // the paws on the wait point
  sr->sortingOrder = kOrderWaitDoge;
  // A gentle breathing while it waits.
  auto* animator = root->AddComponent<engine::Animator>();
  engine::AnimationClip idle("Idle", 1.2f, true);
  // The first and last keys are equal, so the loop closes without a jump. Width grows by 4% as
  // height shrinks by 4%, which keeps the area nearly constant (1.04 x 0.96 = 0.998).
  idle.Scale("Model", {{0, {1, 1}}, {0.6f, {1.04f, 0.96f}}, {1.2f, {1, 1}}});
  animator->AddClip(std::move(idle));
  animator->defaultClip = "Idle";
  return root;
}

// ---- pay label ----------------------------------------------------------------------------

std::unique_ptr<Node> MakeGetProfit(const std::string&, const std::string& name) {
  auto root = std::make_unique<Node>(name);
  // Everything visible hangs under "Content", so one offset track and one scale track move plate,
  // coin and number together while the root stays where the label was placed.
  Node* content = root->CreateChild("Content");
  Node* bg = content->CreateChild("Bg");
  auto* bgSprite = bg->AddComponent<engine::SpriteRenderer>(Sprite("game", "ProfitLabelBg"));
  bgSprite->size = {2.2f, 0.8f};
  bgSprite->sortingOrder = AnimalRun::LABEL_ORDER;
  Node* coin = content->CreateChild("Coin");
  // The plate reaches 1.1 to each side. The coin, 0.5 wide, spans -0.97 to -0.47 and so stays
  // inside its left end, with the number shifted right to make room.
  coin->SetLocalPosition({-0.72f, 0.03f, 0});
  auto* coinSprite = coin->AddComponent<engine::SpriteRenderer>(Sprite("particle", "Coin"));
  coinSprite->size = {0.5f, 0.5f};
  // One above the plate, as the text is too; with equal orders the plate could cover them.
  coinSprite->sortingOrder = AnimalRun::LABEL_ORDER + 1;
  Node* textNode = content->CreateChild("Text");
  textNode->SetLocalPosition({0.22f, 0.03f, 0});
  auto* text = textNode->AddComponent<engine::WorldText>();
  text->font = LocalizationTable::SdfFontNum;
  text->fontSize = 0.46f;
  text->color = Color::FromBytes(0x8a, 0x52, 0x0c);
  text->sortingOrder = AnimalRun::LABEL_ORDER + 1;

  auto* animator = root->AddComponent<engine::Animator>();
  // The clip's length, the rise and the end of the fade all follow SHOW_SECONDS, while the pop
  // (0.12, 0.22) and the start of the fade (0.5) are fixed times. SHOW_SECONDS therefore has to
  // stay above 0.5 for the keys to remain in order.
  const float d = GetProfit::SHOW_SECONDS;
  engine::AnimationClip clip(GetProfit::ANIMATION, d, false);
  clip.Offset("Content", {{0, {0, 0}}, {d, {0, GetProfit::RISE}}});
  clip.Scale("Content", {{0, {0.5f, 0.5f}}, {0.12f, {1.12f, 1.12f}}, {0.22f, {1, 1}}});
  const Color ink = text->color;
  // The same ink with alpha 0, so the number loses only opacity as it fades and keeps its hue.
  Color inkClear = ink;
  inkClear.a = 0;
  clip.Tint("Content/Text", {{0, ink}, {0.5f, ink}, {d, inkClear}});
  clip.Tint("Content/Bg", {{0, Color::White()}, {0.5f, Color::White()}, {d, Color::Clear()}});
  clip.Tint("Content/Coin", {{0, Color::White()}, {0.5f, Color::White()}, {d, Color::Clear()}});
  animator->AddClip(std::move(clip));

  auto* label = root->AddComponent<GetProfit>();
  label->TextProfit = text;
  label->AnimatorProfit = animator;
  return root;
}

// ---- track level-up -----------------------------------------------------------------------

std::unique_ptr<Node> MakeTrackLevelup(const std::string&, const std::string& name) {
  auto root = std::make_unique<Node>(name);
  Node* art = root->CreateChild("Art");
  auto* sr = art->AddComponent<engine::SpriteRenderer>(Sprite("game", "TrackLevelup"));
  // Over the whole oval: 2 x 3.25 wide plus the lanes, 11 + 2 x 3.25 high.
  sr->size = {8.6f, 8.6f};
  sr->sortingOrder = kOrderTrackLevelup;
  Node* ring2 = root->CreateChild("Art2");
  auto* sr2 = ring2->AddComponent<engine::SpriteRenderer>(Sprite("game", "TrackLevelup"));
  sr2->size = {8.6f, 8.6f};
  sr2->sortingOrder = kOrderTrackLevelup;
  // The two copies are centred 5.5 above and below the middle, the same distance as
  // TrackPlanner::LINEAR_ECC, so each surrounds one semicircle. With a half size of 4.3 they reach
  // 9.8 from the middle, past the track's 5.5 + 3.25 = 8.75.
  ring2->SetLocalPosition({0, 5.5f, 0});
  art->SetLocalPosition({0, -5.5f, 0});
  auto* animator = root->AddComponent<engine::Animator>();
  // Shorter than TrackLevelup::CLOSE_SECONDS (0.86), so both rings have faded out before the node
  // goes back to the pool. A longer clip would be cut off.
  engine::AnimationClip clip(TrackLevelup::ANIMATION, 0.8f, false);
  // Both copies get identical keys, so they swell and fade as one ring.
  for (const char* part : {"Art", "Art2"}) {
    clip.Scale(part, {{0, {0.7f, 0.7f}}, {0.3f, {1.08f, 1.08f}}, {0.8f, {1.15f, 1.15f}}});
    clip.Tint(part, {{0, Color::Clear()},
                     {0.15f, Color::White()},
                     {0.45f, Color::White()},
                     {0.8f, Color::Clear()}});
  }
  animator->AddClip(std::move(clip));
  auto* effect = root->AddComponent<TrackLevelup>();
  effect->animator = animator;
  return root;
}

// ---- particles ----------------------------------------------------------------------------

struct EffectLook {
  // RegisterEffects fills these fields by position, so moving or inserting one shifts every later
  // value, often without a type error. The sprite name is kept as a bare pointer inside the
  // registered factory and must outlive it; string literals do.
  const char* sprite;
  float duration;
  std::vector<engine::ParticleSystem::Burst> bursts;
  // Particles per second while the effect emits. "ParticleLevelUp" has 40 for 0.5 seconds, about
  // 20 on top of its burst of 12; the other looks leave it at 0 and rely on bursts alone.
  float rate;
  engine::ParticleSystem::Range lifetime, speed, size, spin;
  // In the smoke's list these five read 90, 360, 0.2, 2.5 and 1.7. Angles are in degrees: a spread
  // of 360 throws particles all round, a smaller one such as 70 keeps them in a fan about the
  // direction.
  float direction, spread, radius, damping, endSize;
  Vec2 gravity;
  std::vector<Color> colors;
  // Spins and starts at a random angle; round puffs stay upright (a turned puff looks the
  // same, and upright ones are copied straight instead of being turned every frame).
  bool turns = true;
};

std::unique_ptr<Node> MakeEffect(const std::string& name, const EffectLook& look) {
  auto root = std::make_unique<Node>(name);
  root->AddComponent<ParticleRecycler>();
  auto* ps = root->AddComponent<engine::ParticleSystem>();
  ps->worldSpace = false;  // placed after it is taken from the pool; it never moves after
  ps->loop = false;
  // Emission stops after this time, but particles already out live on. The offline coin shower
  // emits for 0.35 seconds and its coins last up to 1.4, so it can be seen for about 1.75.
  ps->duration = look.duration;
  ps->bursts = look.bursts;
  ps->rateOverTime = look.rate;
  ps->lifetime = look.lifetime;
  ps->speed = look.speed;
  ps->startSize = look.size;
  ps->rotationSpeed = look.spin;
  ps->startRotation =
      look.turns ? engine::ParticleSystem::Range{0, 360} : engine::ParticleSystem::Range{0, 0};
  // Replaces the spin copied above, so the range a look lists for it counts only when turns is
  // true.
  if (!look.turns) ps->rotationSpeed = {0, 0};
  ps->direction = look.direction;
  ps->spread = look.spread;
  ps->radius = look.radius;
  ps->damping = look.damping;
  ps->endSize = look.endSize;
  ps->gravity = look.gravity;
  ps->colorOverLife = look.colors;
  ps->sprite = Sprite("particle", look.sprite);
  ps->sortingOrder = AnimalRun::EFFECT_ORDER;
  return root;
}

const Color kOpaque = Color::White();
// White with alpha 0. Each look ends its colours with it, so particles fade out instead of
// vanishing at the end of their life.
const Color kClear{1, 1, 1, 0};

void RegisterEffect(const std::string& name, EffectLook look) {
  // The factory holds its own copy of the look, because the parameter is gone by the time the
  // registry calls it.
  engine::TemplateRegistry::Register(
      std::string(BundleName(eBundle::particle)), name,
      [look](const std::string&, const std::string& n) { return MakeEffect(n, look); });
}

// The six looks are pure data in the field order of EffectLook; only the smoke gives the last
// field. Speed, gravity and lifetime have to be tuned together: an undamped "ParticleEarn" coin
// sent straight up at 3.6 against a gravity of 9 peaks after 0.4 seconds, 0.72 higher, and so
// still has time to fall within its life of 0.5 to 0.7.
void RegisterEffects() {
  // A soft grey puff where a doge appears or leaves.
  RegisterEffect("ParticleShowSmoke", {"Puff",
                                       0.1f,
                                       {{0, 7}},
                                       0,
                                       {0.35f, 0.55f},
                                       {0.6f, 1.4f},
                                       {0.45f, 0.7f},
                                       {-90, 90},
                                       90,
                                       360,
                                       0.2f,
                                       2.5f,
                                       1.7f,
                                       {0, 0.6f},
                                       {kOpaque, Color{1, 1, 1, 0.7f}, kClear},
                                       /*turns=*/false});
  // Coins hop out of a doge that pays its lap.
  RegisterEffect("ParticleEarn", {"Coin",
                                  0.1f,
                                  {{0, 6}},
                                  0,
                                  {0.5f, 0.7f},
                                  {2.2f, 3.6f},
                                  {0.32f, 0.42f},
                                  {-200, 200},
                                  90,
                                  70,
                                  0.1f,
                                  0,
                                  0.8f,
                                  {0, -9},
                                  {kOpaque, kOpaque, kClear}});
  // Stars burst round a fresh purchase.
  RegisterEffect("ParticleBuyEffect", {"Star",
                                       0.1f,
                                       {{0, 14}},
                                       0,
                                       {0.6f, 0.85f},
                                       {2.f, 4.f},
                                       {0.3f, 0.5f},
                                       {-180, 180},
                                       90,
                                       360,
                                       0.1f,
                                       2.f,
                                       0.3f,
                                       {0, 0},
                                       {kOpaque, kOpaque, kClear}});
  // A shower of coins for the doubled offline earnings.
  RegisterEffect("ParticleOfflineCoinEarn", {"Coin",
                                             0.35f,
                                             {{0, 10}, {0.15f, 10}, {0.3f, 10}},
                                             0,
                                             {1.0f, 1.4f},
                                             {3.f, 6.f},
                                             {0.5f, 0.7f},
                                             {-240, 240},
                                             90,
                                             120,
                                             0.3f,
                                             0,
                                             0.9f,
                                             {0, -9},
                                             {kOpaque, kOpaque, kClear}});
  // Golden stars rising for a level-up.
  RegisterEffect("ParticleLevelUp", {"Sparkle",
                                     0.5f,
                                     {{0, 12}},
                                     40,
                                     {0.8f, 1.2f},
                                     {1.5f, 3.f},
                                     {0.3f, 0.5f},
                                     {-120, 120},
                                     90,
                                     100,
                                     0.4f,
                                     0.5f,
                                     0.5f,
                                     {0, -1},
                                     {Color::FromBytes(0xff, 0xe0, 0x66), kOpaque, kClear}});
  // Hearts and sparkle for a lap paid while the unicorn runs.
  RegisterEffect("ParticleUnicornEnd", {"Heart",
                                        0.1f,
                                        {{0, 10}},
                                        0,
                                        {0.6f, 0.9f},
                                        {1.5f, 3.f},
                                        {0.3f, 0.5f},
                                        {-90, 90},
                                        90,
                                        360,
                                        0.15f,
                                        1.5f,
                                        0.6f,
                                        {0, 0.5f},
                                        {kOpaque, Color::FromBytes(0xff, 0xc8, 0xf0), kClear}});
}

}  // namespace

// Both families of a city take their names from here, which keeps the running bodies and the
// waiting models to the same set of doges.
std::vector<std::string> DogeIDsOfCity(int cityID) { return ContentCounts::DogesOfCity(cityID); }

void RegisterTrackTemplates() {
  const std::string game = std::string(BundleName(eBundle::game));
  engine::TemplateRegistry::Register(game, "DogeRun", MakeDogeRun);
  engine::TemplateRegistry::Register(game, "GetProfit", MakeGetProfit);
  engine::TemplateRegistry::Register(game, "TrackLevelup", MakeTrackLevelup);
  // Cities count from 1. The number of cities is read once, at registration, so a city added to
  // the tables later gets its families only when this runs again.
  for (int c = 1, n = ContentCounts::Cities(); c <= n; ++c) {
    // The names are passed as a function, not as a finished list. It captures c by value, since
    // the loop variable has moved on or gone if the registry calls it later.
    engine::TemplateRegistry::RegisterFamily(
        CityBundleName(eCityBundle::Run, c),
        [c] {
          std::vector<std::string> names;
          for (const std::string& id : DogeIDsOfCity(c)) names.push_back(id + "_Run");
          return names;
        },
        MakeRunBody);
    // Waiting models use the bare doge ID; only the running bodies carry the "_Run" ending.
    engine::TemplateRegistry::RegisterFamily(
        CityBundleName(eCityBundle::Doge, c), [c] { return DogeIDsOfCity(c); }, MakeWaitDoge);
  }
  RegisterEffects();
  RegisterAnimalTemplates();
}

}  // namespace game
