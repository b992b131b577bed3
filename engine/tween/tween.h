// Tweens: timed changes of a node's position, local y, scale or rotation, movement along a
// path of points, or any float through a setter, with eases (or a custom AnimationCurve),
// delays, loops, and start/update/waypoint/complete callbacks.
//
//   Tween t = Tweens::Scale(node, 1.f, 0.5f).SetEase(Ease::OutBack).OnComplete([] { ... });
//   t.Kill();  // stops where it is; no callback of a killed tween ever runs
//
// Tweens advance once per frame in the App's Tweens phase (Tweens::Install, done lazily by the
// first tween made while an App runs). A tween takes its first step at the next tween pass: in
// the same frame when made before it (in Update, in a routine), in the next frame when made by a
// tween callback. Start values are read at that first step (after any delay). A tween whose
// target node (or linked object) has been destroyed stops silently. Tween is a light handle:
// copying it shares the tween, and a handle to a finished or killed tween is inert.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"

namespace engine {

class App;
class Node;
class Object;

namespace detail {
struct TweenState;
}

enum class LoopType {
  Restart,  // every loop runs from the start again
  Yoyo,     // every other loop runs backwards
};

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenState> state);

  Tween& SetEase(Ease ease);
  // A custom ease: the curve is read from its first to its last key over the tween's time;
  // its value is the progress (0 = start value, 1 = end value).
  Tween& SetEase(AnimationCurve curve);
  Tween& SetDelay(float seconds);
  // loops < 0 repeats for ever; OnComplete runs after the last loop.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Advance by unscaled time (keeps running while Time::TimeScale() is 0).
  Tween& SetUnscaled(bool unscaled = true);
  // Stop silently when `owner` is destroyed (besides the target node).
  Tween& SetLink(const Object* owner);
  Tween& OnStart(std::function<void()> fn);
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnComplete(std::function<void()> fn);
  // Path tweens: called with each waypoint's index as it is reached. Waypoint 0 is where the
  // node stood when the tween started, waypoint i (1..n) is points[i - 1].
  Tween& OnWaypointChange(std::function<void(int)> fn);

  // Stops at once, leaving the target as it is. Nothing of this tween is called afterwards.
  void Kill();
  // Jumps to the end value and runs the callbacks still due (waypoints, complete).
  void Complete();
  void Pause();
  void Play();

  // Neither finished nor killed.
  bool IsActive() const;
  bool IsPlaying() const;
  float Duration() const;
  // Seconds into the current loop, delay not counted.
  float Elapsed() const;

 private:
  std::shared_ptr<detail::TweenState> Live() const;
  std::weak_ptr<detail::TweenState> state_;
};

class Tweens {
 public:
  // Ticks every tween in `app`'s Tweens phase. Idempotent; moving to another App drops the
  // tweens of the previous one.
  static void Install(App& app);

  // World position.
  static Tween Move(Node* target, Vec3 to, float duration);
  static Tween LocalMove(Node* target, Vec3 to, float duration);
  static Tween LocalMoveY(Node* target, float y, float duration);
  static Tween Scale(Node* target, Vec3 to, float duration);
  static Tween Scale(Node* target, float uniform, float duration);
  // Rotation about z in degrees, world or local; the value runs straight from start to end
  // (0 -> 270 turns three quarters, not a quarter back).
  static Tween Rotate(Node* target, float degrees, float duration);
  static Tween LocalRotate(Node* target, float degrees, float duration);
  // Along straight lines through `points` (3D), at even speed along the whole path.
  static Tween Path(Node* target, std::vector<Vec3> points, float duration, bool local = false);
  // Any float: `setter` gets the value each step.
  static Tween Float(float from, float to, float duration, std::function<void(float)> setter,
                     const Object* owner = nullptr);

  // Kills every tween on `target`; returns how many.
  static int Kill(const Node* target);
  static int KillAll();

  // One step of every tween (the installed hook calls this with the frame's times).
  static void Update(float deltaTime, float unscaledDeltaTime);
  // Drops every tween without callbacks (tests).
  static void Reset();
  // Tweens not yet finished or killed.
  static size_t ActiveCount();
};

}  // namespace engine
