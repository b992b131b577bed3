/*
 * Runs tweens from creation to removal. Each factory wraps a plugin, which knows what to change,
 * in a shared TweenState that Make adds to the manager's list. Once per frame Update passes the
 * scaled or unscaled time to Step, which uses up the delay, reads start values through the
 * plugin's Begin, counts loops and applies eased progress. The list owns the states while handles
 * hold weak references, so a handle goes inert once its tween is dropped. Killing only sets a
 * flag; dead entries leave the list after the pass, which lets callbacks kill or create tweens
 * while it runs.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <optional>

#include "engine/core/app.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/core/time.h"

namespace engine {

namespace detail {

// What a tween changes: reads its start values once, then applies a progress value.
class TweenPlugin {
 public:
  virtual ~TweenPlugin() = default;
  virtual void Begin(Node* node) = 0;
  // `p` is eased progress (may leave 0..1 for overshooting eases).
  virtual void Apply(Node* node, float p, TweenState& s) = 0;
  // A Restart loop begins again.
  virtual void Rewind() {}
};

// Destroyed, or its destruction is due at the end of this frame.
inline bool Dying(const Node* n) {
  // Ancestors count too, so a tween stops as soon as a parent further up is due for destruction.
  for (; n; n = n->Parent())
    if (n->IsDestroyPending()) return true;
  return false;
}

// Gone casts by this value without checking, so it must be set together with the link, as SetLink
// does.
enum class LinkKind { Other, Node, Component };

// The kind is found once, when the link is set, not on every frame.
inline bool Gone(Object* o, LinkKind kind) {
  // Alive asks only when a link was set, so null means that the linked object no longer exists.
  if (!o) return true;
  switch (kind) {
    case LinkKind::Node:
      return Dying(static_cast<Node*>(o));
    case LinkKind::Component:
      return Dying(static_cast<Component*>(o)->GetNode());
    case LinkKind::Other:
      break;
  }
  return false;
}

struct TweenState {
  std::unique_ptr<TweenPlugin> plugin;
  Weak<Node> target;
  // Tells a tween that never had a node (Float) from one whose node has gone; the weak target is
  // null in both cases.
  bool hasTarget = false;
  Weak<Object> link;
  bool hasLink = false;
  LinkKind linkKind = LinkKind::Other;

  float duration = 0;
  float delay = 0;
  // Time within the current loop: Step takes off one duration for each loop that ends.
  float elapsed = 0;
  // Negative means endless; SetLoops turns 0 into 1.
  int loops = 1;
  // Its parity gives the direction of a Yoyo tween: odd means a backward run.
  int loopsDone = 0;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::Linear;
  // Takes precedence over ease unless it has no keys.
  std::optional<AnimationCurve> curve;
  bool unscaled = false;

  // The manager's tick at creation; Update skips the tween while this is not below the tick of the
  // running pass.
  uint64_t createdTick = 0;
  bool started = false;
  bool paused = false;
  bool killed = false;
  bool finished = false;

  std::function<void()> onStart, onUpdate, onComplete;
  std::function<void(int)> onWaypoint;

  bool Dead() const { return killed || finished; }
  // The tween's node, or nullptr; kills the tween when its node or link is gone.
  bool Alive(Node*& node) {
    node = target.Get();
    if ((hasTarget && (!node || Dying(node))) || (hasLink && Gone(link.Get(), linkKind))) {
      killed = true;
      return false;
    }
    return true;
  }
  float Progress(float t) const {
    if (curve && !curve->Empty()) {
      // Stretches the curve's own time span over the loop: with keys from 1 to 3, t = 0.25 reads
      // the curve at 1.5.
      float a = curve->StartTime(), b = curve->EndTime();
      return curve->Evaluate(a + (b - a) * t);
    }
    return EaseValue(ease, t);
  }
};

}  // namespace detail

namespace {

using detail::TweenPlugin;
using detail::TweenState;

// Runs a callback unless the tween was killed. The callable is moved out while it runs, so it
// stays alive even if it replaces itself, and is put back unless it did; moving costs no
// allocation, where a copy of a capturing callback would (path tweens call once per waypoint).
template <class Fn, class... A>
void Call(TweenState& s, Fn& fn, A... a) {
  if (s.killed || !fn) return;
  Fn running = std::move(fn);
  // A moved-from std::function has an unspecified state. Clearing it makes the test below
  // reliable, and a nested call of the same callback meanwhile does nothing.
  fn = nullptr;
  running(a...);
  if (!fn) fn = std::move(running);
}

class Vec3Plugin : public TweenPlugin {
 public:
  using Get = Vec3 (*)(Node*);
  using Set = void (*)(Node*, Vec3);
  Vec3Plugin(Vec3 to, Get get, Set set) : to_(to), get_(get), set_(set) {}
  void Begin(Node* node) override { from_ = get_(node); }
  void Apply(Node* node, float p, TweenState&) override { set_(node, Vec3::Lerp(from_, to_, p)); }

 private:
  Vec3 from_, to_;
  // Plain function pointers suffice because the lambdas passed in capture nothing.
  Get get_;
  Set set_;
};

class LocalYPlugin : public TweenPlugin {
 public:
  explicit LocalYPlugin(float to) : to_(to) {}
  void Begin(Node* node) override { from_ = node->LocalPosition().y; }
  void Apply(Node* node, float p, TweenState&) override {
    // The position is read afresh on each step, so x and z changes made elsewhere during the tween
    // are kept.
    Vec3 v = node->LocalPosition();
    v.y = from_ + (to_ - from_) * p;
    node->SetLocalPosition(v);
  }

 private:
  float from_ = 0, to_;
};

class RotationPlugin : public TweenPlugin {
 public:
  RotationPlugin(float to, bool local) : to_(to), local_(local) {}
  void Begin(Node* node) override { from_ = local_ ? node->LocalRotation() : node->Rotation(); }
  void Apply(Node* node, float p, TweenState&) override {
    float v = from_ + (to_ - from_) * p;
    if (local_)
      node->SetLocalRotation(v);
    else
      node->SetRotation(v);
  }

 private:
  float from_ = 0, to_;
  bool local_;
};

class FloatPlugin : public TweenPlugin {
 public:
  FloatPlugin(float from, float to, std::function<void(float)> set)
      : from_(from), to_(to), set_(std::move(set)) {}
  // The start value came with the constructor and no node is used, which is why Make accepts this
  // plugin without a target.
  void Begin(Node*) override {}
  void Apply(Node*, float p, TweenState&) override {
    if (set_) set_(from_ + (to_ - from_) * p);
  }

 private:
  float from_, to_;
  std::function<void(float)> set_;
};

class PathPlugin : public TweenPlugin {
 public:
  PathPlugin(std::vector<Vec3> points, bool local) : points_(std::move(points)), local_(local) {}
  void Begin(Node* node) override {
    waypoints_.clear();
    // Waypoint 0 is the node's position at the start, so the list is never empty, even for a path
    // without points.
    waypoints_.push_back(local_ ? node->LocalPosition() : node->Position());
    waypoints_.insert(waypoints_.end(), points_.begin(), points_.end());
    // lengths_[i] is the distance along the path to waypoint i. From (0,0) through (3,0) and (3,4)
    // it holds 0, 3, 7.
    lengths_.assign(1, 0.f);
    for (size_t i = 1; i < waypoints_.size(); ++i)
      lengths_.push_back(lengths_.back() + Vec3::Distance(waypoints_[i - 1], waypoints_[i]));
    reached_ = -1;
  }
  // Lets a Restart loop report its waypoints again from 0. Yoyo loops do not rewind, so their
  // waypoints are reported once.
  void Rewind() override { reached_ = -1; }
  void Apply(Node* node, float p, TweenState& s) override {
    // A path has no meaning past its ends, so overshooting eases stop there.
    float total = lengths_.back();
    float d = std::clamp(p, 0.f, 1.f) * total;
    // Finds the first waypoint beyond d. As lengths_[0] is 0 and d is not negative, seg is at
    // least 1 and seg - 1 is a valid index. With lengths 0, 3, 7 and p = 0.5, d is 3.5 and seg is
    // 2, so f is 0.125 and the node stands at (3, 0.5).
    size_t seg = std::upper_bound(lengths_.begin(), lengths_.end(), d) - lengths_.begin();
    Vec3 pos;
    // No waypoint lies beyond d: the path's end, or a path of zero length.
    if (seg >= waypoints_.size()) {
      pos = waypoints_.back();
    } else {
      float a = lengths_[seg - 1], b = lengths_[seg];
      float f = b > a ? (d - a) / (b - a) : 1.f;
      pos = Vec3::Lerp(waypoints_[seg - 1], waypoints_[seg], f);
    }
    if (local_)
      node->SetLocalPosition(pos);
    else
      node->SetPosition(pos);
    // Every waypoint passed since the last step, in order. At p = 1 all of them.
    int last = p >= 1.f ? static_cast<int>(waypoints_.size()) - 1 : static_cast<int>(seg) - 1;
    // reached_ only rises here, so an ease that swings back reports nothing twice. One that
    // overshoots reports the last waypoint when p first reaches 1, before the tween ends. A
    // callback that kills the tween stops the rest.
    while (reached_ < last && !s.killed) {
      ++reached_;
      Call(s, s.onWaypoint, reached_);
    }
  }

 private:
  std::vector<Vec3> points_;
  bool local_;
  std::vector<Vec3> waypoints_;
  std::vector<float> lengths_;
  int reached_ = -1;
};

struct Manager {
  std::vector<std::shared_ptr<TweenState>> tweens;
  uint64_t tick = 0;
  // May outlive the App it points to, so use it only while hookAlive has not expired.
  App* app = nullptr;
  int hookId = 0;
  // Lives inside the installed hook: expires when the App (and so the hook) is gone.
  std::weak_ptr<int> hookAlive;
};

Manager& M() {
  static Manager m;
  return m;
}

void EnsureInstalled() {
  if (App* app = App::Current()) Tweens::Install(*app);
}

Tween Make(Node* target, std::unique_ptr<TweenPlugin> plugin, float duration) {
  EnsureInstalled();
  auto s = std::make_shared<TweenState>();
  s->plugin = std::move(plugin);
  s->hasTarget = target != nullptr;
  s->target = target;
  s->duration = std::max(0.f, duration);
  s->createdTick = M().tick;
  // Such a tween never enters the list, so its state dies on return and the handle is inert from
  // the start.
  if (!target && !dynamic_cast<FloatPlugin*>(s->plugin.get())) s->killed = true;  // nothing to move
  if (!s->killed) M().tweens.push_back(s);
  return Tween(s);
}

// Normalised time within the current loop, with Yoyo's backward runs.
float LoopTime(const TweenState& s, float elapsed) {
  // A zero duration counts as finished at once. In Yoyo's second loop, 0.3 of the way through
  // becomes 0.7, so the ease is also played in reverse.
  float t = s.duration > 0 ? std::clamp(elapsed / s.duration, 0.f, 1.f) : 1.f;
  if (s.loopType == LoopType::Yoyo && s.loopsDone % 2 == 1) t = 1 - t;
  return t;
}

void Finish(TweenState& s, Node* node) {
  // Drops any time past the end, so the last value is exact: LoopTime gives 1, or 0 when a Yoyo
  // tween ends on a backward run.
  s.elapsed = s.duration;
  s.plugin->Apply(node, s.Progress(LoopTime(s, s.elapsed)), s);
  Call(s, s.onUpdate);
  if (s.killed) return;
  // Set after onUpdate, which may still kill the tween and so prevent onComplete, and before
  // onComplete, during which the handle already reads as inactive.
  s.finished = true;
  Call(s, s.onComplete);
}

void Begin(TweenState& s, Node* node) {
  s.started = true;
  // Start values are read before onStart runs, so a callback that moves the node does not change
  // where the tween starts from.
  s.plugin->Begin(node);
  Call(s, s.onStart);
}

void Step(TweenState& s, float dt) {
  Node* node = nullptr;
  if (s.Dead() || s.paused || !s.Alive(node)) return;
  if (s.delay > 0) {
    s.delay -= dt;
    if (s.delay > 0) return;
    // Time left over from the delay goes to the tween: a delay of 0.1 with a step of 0.25 leaves
    // 0.15.
    dt = -s.delay;
    s.delay = 0;
  }
  if (!s.started) {
    Begin(s, node);
    if (s.killed) return;
  }
  s.elapsed += dt;
  bool endless = s.loops < 0;
  // Whole loops that ended during this step.
  while (s.duration > 0 && s.elapsed >= s.duration && (endless || s.loopsDone + 1 < s.loops)) {
    // The last loop is left for Finish. With duration 1 and elapsed 2.5, three loops give
    // loopsDone 2 and elapsed 0.5; two loops stop at loopsDone 1 and elapsed 1.5, and the tween
    // finishes below. The duration > 0 test keeps an endless zero-length tween from looping here
    // for ever.
    s.elapsed -= s.duration;
    ++s.loopsDone;
    if (s.loopType == LoopType::Restart) s.plugin->Rewind();
  }
  if (s.elapsed >= s.duration && !endless) {
    Finish(s, node);
    return;
  }
  if (s.duration <= 0) s.elapsed = 0;  // an endless zero-length tween just holds its end
  s.plugin->Apply(node, s.Progress(LoopTime(s, s.elapsed)), s);
  Call(s, s.onUpdate);
}

}  // namespace

// ---- Tween handle ----

Tween::Tween(std::shared_ptr<detail::TweenState> state) : state_(state) {}

// Setters and controls go through this, so they do nothing on a dead tween. The returned pointer
// keeps the state alive during the call.
std::shared_ptr<detail::TweenState> Tween::Live() const {
  auto s = state_.lock();
  return s && !s->Dead() ? s : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
  if (auto s = Live()) {
    s->ease = ease;
    // Progress prefers a curve, so one left in place would hide the new ease.
    s->curve.reset();
  }
  return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
  if (auto s = Live()) s->curve = std::move(curve);
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // Ignored once the tween has started, since the delay comes before the start values are read.
  if (auto s = Live(); s && !s->started) s->delay = std::max(0.f, seconds);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto s = Live()) {
    s->loops = loops == 0 ? 1 : loops;
    s->loopType = type;
  }
  return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
  if (auto s = Live()) s->unscaled = unscaled;
  return *this;
}

Tween& Tween::SetLink(const Object* owner) {
  if (auto s = Live()) {
    s->link = const_cast<Object*>(owner);
    s->hasLink = owner != nullptr;
    // A null owner gives Other and clears hasLink, which removes an earlier link.
    s->linkKind = dynamic_cast<const Node*>(owner)        ? detail::LinkKind::Node
                  : dynamic_cast<const Component*>(owner) ? detail::LinkKind::Component
                                                          : detail::LinkKind::Other;
  }
  return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
  if (auto s = Live()) s->onStart = std::move(fn);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (auto s = Live()) s->onUpdate = std::move(fn);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  if (auto s = Live()) s->onComplete = std::move(fn);
  return *this;
}

Tween& Tween::OnWaypointChange(std::function<void(int)> fn) {
  if (auto s = Live()) s->onWaypoint = std::move(fn);
  return *this;
}

void Tween::Kill() {
  // Only marks the state; Update removes the entry after its loop, so the list does not shift
  // under a running pass.
  if (auto s = Live()) s->killed = true;
}

void Tween::Complete() {
  auto s = Live();
  Node* node = nullptr;
  if (!s || !s->Alive(node)) return;
  // A tween still waiting or delayed has not read its start values, which the plugin needs before
  // Apply.
  if (!s->started) {
    Begin(*s, node);
    if (s->killed) return;
  }
  // Counts as being in the last loop, so a Yoyo tween of two loops ends back at its start value.
  if (s->loops > 0) s->loopsDone = s->loops - 1;
  Finish(*s, node);
}

void Tween::Pause() {
  if (auto s = Live()) s->paused = true;
}

void Tween::Play() {
  if (auto s = Live()) s->paused = false;
}

bool Tween::IsActive() const { return Live() != nullptr; }

bool Tween::IsPlaying() const {
  auto s = Live();
  return s && !s->paused;
}

float Tween::Duration() const {
  // Reads the state without Live, so a finished or killed tween still answers until its state is
  // released, then gives 0.
  auto s = state_.lock();
  return s ? s->duration : 0.f;
}

float Tween::Elapsed() const {
  auto s = state_.lock();
  return s ? s->elapsed : 0.f;
}

// ---- Tweens ----

void Tweens::Install(App& app) {
  Manager& m = M();
  bool alive = !m.hookAlive.expired();
  // The token is tested as well as the address, because a new App could be created at the address
  // of an old one.
  if (alive && m.app == &app) return;
  // A live token shows that m.app still exists. On the first install m.app is null, so tweens made
  // earlier stay in the list.
  if (alive) m.app->RemoveHook(m.hookId);
  // Tweens of an App that has gone belong to scenes that have gone too.
  if (m.app) Reset();
  // After this function returns only the hook's lambda owns the token, so it expires with the
  // hook.
  auto token = std::make_shared<int>(0);
  m.hookAlive = token;
  m.app = &app;
  m.hookId = app.AddHook(FramePhase::Tweens,
                         [token] { Tweens::Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
}

Tween Tweens::Move(Node* target, Vec3 to, float duration) {
  return Make(
      target,
      std::make_unique<Vec3Plugin>(
          to, [](Node* n) { return n->Position(); }, [](Node* n, Vec3 v) { n->SetPosition(v); }),
      duration);
}

Tween Tweens::LocalMove(Node* target, Vec3 to, float duration) {
  return Make(target,
              std::make_unique<Vec3Plugin>(
                  to, [](Node* n) { return n->LocalPosition(); },
                  [](Node* n, Vec3 v) { n->SetLocalPosition(v); }),
              duration);
}

Tween Tweens::LocalMoveY(Node* target, float y, float duration) {
  return Make(target, std::make_unique<LocalYPlugin>(y), duration);
}

Tween Tweens::Scale(Node* target, Vec3 to, float duration) {
  return Make(target,
              std::make_unique<Vec3Plugin>(
                  to, [](Node* n) { return n->LocalScale(); },
                  [](Node* n, Vec3 v) { n->SetLocalScale(v); }),
              duration);
}

Tween Tweens::Scale(Node* target, float uniform, float duration) {
  return Scale(target, Vec3{uniform, uniform, uniform}, duration);
}

Tween Tweens::Rotate(Node* target, float degrees, float duration) {
  return Make(target, std::make_unique<RotationPlugin>(degrees, false), duration);
}

Tween Tweens::LocalRotate(Node* target, float degrees, float duration) {
  return Make(target, std::make_unique<RotationPlugin>(degrees, true), duration);
}

Tween Tweens::Path(Node* target, std::vector<Vec3> points, float duration, bool local) {
  return Make(target, std::make_unique<PathPlugin>(std::move(points), local), duration);
}

Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> setter,
                    const Object* owner) {
  // With no target, only an owner link can end this tween when an object goes away, and
  // Tweens::Kill on a node does not find it.
  Tween t = Make(nullptr, std::make_unique<FloatPlugin>(from, to, std::move(setter)), duration);
  if (owner) t.SetLink(owner);
  return t;
}

int Tweens::Kill(const Node* target) {
  int n = 0;
  // The null test matters: a tween whose node has gone also yields null and would otherwise match
  // Kill(nullptr).
  for (auto& s : M().tweens)
    if (!s->Dead() && s->hasTarget && s->target.Get() == target && target) {
      s->killed = true;
      ++n;
    }
  return n;
}

int Tweens::KillAll() {
  int n = 0;
  for (auto& s : M().tweens)
    if (!s->Dead()) {
      s->killed = true;
      ++n;
    }
  return n;
}

void Tweens::Update(float deltaTime, float unscaledDeltaTime) {
  Manager& m = M();
  uint64_t tick = ++m.tick;
  // Tweens made by callbacks during this pass are appended and wait for the next one.
  for (size_t i = 0; i < m.tweens.size(); ++i) {
    // A copy, because a callback may grow the list or clear it through Reset; the state must
    // outlive its own step.
    std::shared_ptr<TweenState> s = m.tweens[i];
    if (s->createdTick >= tick) continue;
    Step(*s, s->unscaled ? unscaledDeltaTime : deltaTime);
  }
  std::erase_if(m.tweens, [](const std::shared_ptr<TweenState>& s) { return s->Dead(); });
}

void Tweens::Reset() {
  Manager& m = M();
  // Marked before clearing, so a tween whose callback called Reset runs no further callbacks when
  // control returns to its step.
  for (auto& s : m.tweens) s->killed = true;
  m.tweens.clear();
}

size_t Tweens::ActiveCount() {
  size_t n = 0;
  for (auto& s : M().tweens)
    if (!s->Dead()) ++n;
  return n;
}

}  // namespace engine
