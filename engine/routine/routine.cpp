/*
 * Runs coroutines by keeping their suspended handles in one queue per frame phase and resuming
 * them when that phase runs. The scheduler owns the top-level frames in tops; a child's frame
 * belongs to the Routine object its parent awaits, and its state points to the root's. Cancelling
 * only sets a flag, which is checked before a waiter resumes. Reap then destroys finished or
 * cancelled frames, but not while their root is marked running.
 */
#include "engine/routine/routine.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
namespace detail {

// A child lives only as long as its root: cancelling the root or losing the root's owner stops the
// whole chain.
bool RoutineState::Live() const {
  const RoutineState* r = root ? root.get() : this;
  if (r->cancelled || cancelled) return false;
  if (r->hasOwner) {
    auto o = r->owner.lock();
    if (!o || !*o) return false;
  }
  return true;
}

namespace {

// The handle doesn't own its frame. The weak state tells whether it may still be used: a child's
// state expires with its frame, so a failed lock means the handle must not be touched.
struct Waiter {
  std::coroutine_handle<> handle;
  std::weak_ptr<RoutineState> state;
};

struct UntilWaiter {
  std::function<bool()> ready;
  std::coroutine_handle<> handle;
  std::weak_ptr<RoutineState> state;
};

struct TopLevel {
  Routine::handle_type handle;
  std::shared_ptr<RoutineState> state;
};

struct Stream {
  std::function<void(int64_t)> fn;
  std::shared_ptr<RoutineState> state;
};

struct Scheduler {
  std::vector<Waiter> nextFrame, endOfFrame, fixedStep;
  std::vector<UntilWaiter> untils;
  std::vector<TopLevel> tops;
  std::vector<Stream> streams;
};

// Never destroyed: handles disposed from destructors at exit still find it.
Scheduler& S() {
  static Scheduler* s = new Scheduler;
  return *s;
}

RoutineState* RootOf(const std::shared_ptr<RoutineState>& s) {
  return s->root ? s->root.get() : s.get();
}

// Destroys finished and cancelled top-level routines that are not on the stack.
void Reap() {
  auto& tops = S().tops;
  for (size_t i = 0; i < tops.size();) {
    auto& t = tops[i];
    bool finished = t.state->done || !t.state->Live();
    if (finished && !t.state->running) {
      if (t.state->done && t.state->error) {
        try {
          std::rethrow_exception(t.state->error);
        } catch (const std::exception& e) {
          Log::Error(std::string("routine failed: ") + e.what());
        } catch (...) {
          Log::Error("routine failed");
        }
      }
      auto h = t.handle;
      t.state->done = true;
      // Erased before the frame is destroyed, because destructors of the routine's locals may call
      // Dispose and enter Reap again. The handle was copied out since erasing invalidates t.
      tops.erase(tops.begin() + static_cast<long>(i));
      h.destroy();
    } else {
      ++i;
    }
  }
}

void ResumeOne(std::coroutine_handle<> h, const std::weak_ptr<RoutineState>& weak) {
  auto st = weak.lock();
  if (!st || !st->Live()) return;
  RoutineState* root = RootOf(st);
  // Holds the root's state through the resume so its running flag can be restored afterwards. The
  // previous value is restored, not false, in case the root was already running further up the
  // stack.
  std::shared_ptr<RoutineState> keep = st->root ? st->root : st;
  bool wasRunning = root->running;
  root->running = true;
  h.resume();
  root->running = wasRunning;
}

void RunQueue(std::vector<Waiter>& queue) {
  std::vector<Waiter> now;
  // Swapping the queue out first means a routine that waits for the same phase again lands in the
  // next pass instead of being resumed endlessly in this one.
  now.swap(queue);
  for (auto& w : now) ResumeOne(w.handle, w.state);
  Reap();
}

}  // namespace

void Enqueue(WaitKind kind, std::coroutine_handle<> h, std::shared_ptr<RoutineState> state) {
  auto& s = S();
  Waiter w{h, state};
  switch (kind) {
    case WaitKind::NextFrame:
      s.nextFrame.push_back(w);
      break;
    case WaitKind::EndOfFrame:
      s.endOfFrame.push_back(w);
      break;
    case WaitKind::FixedStep:
      s.fixedStep.push_back(w);
      break;
  }
}

void EnqueueUntil(std::function<bool()> ready, std::coroutine_handle<> h,
                  std::shared_ptr<RoutineState> state) {
  S().untils.push_back({std::move(ready), h, state});
}

}  // namespace detail

using namespace detail;

std::function<bool()> Seconds::MakeReady() const {
  bool un = unscaled;
  double start = un ? Time::UnscaledTimeSinceStart() : Time::TimeSinceStart();
  // The deadline is fixed when the wait begins. The small tolerance keeps rounding from delaying a
  // wait by a frame when it ends exactly on one.
  double target = start + seconds - 1e-9;
  return [un, target] {
    double now = un ? Time::UnscaledTimeSinceStart() : Time::TimeSinceStart();
    return now >= target;
  };
}

void Handle::Dispose() {
  auto s = state_.lock();
  if (!s) return;
  s->cancelled = true;
  // A routine that disposes itself is still on the stack, so its frame is left for a Reap after it
  // suspends. It runs on to that next suspension.
  if (!s->running) Reap();
}

bool Handle::IsRunning() const {
  auto s = state_.lock();
  return s && !s->done && s->Live();
}

Handle Routines::Start(Routine routine, const Object* owner) {
  if (!routine.Valid()) return {};
  auto h = routine.Release();
  auto state = h.promise().state;
  if (owner) {
    state->owner = owner->LifeToken();
    state->hasOwner = true;
  }
  S().tops.push_back({h, state});
  // Marked running so that a nested Start or Dispose can't reap this frame during its first step.
  // The Reap below destroys a routine that ended without waiting.
  state->running = true;
  h.resume();
  state->running = false;
  Reap();
  return Handle(state);
}

namespace {
Routine TimerRoutine(double seconds, std::function<void()> action) {
  // Seconds always suspends, so even a timer of 0 seconds fires in a later RunNextFrame pass, not
  // inside Timer.
  co_await Seconds(seconds);
  action();
}
}  // namespace

Handle Routines::Timer(double seconds, std::function<void()> action, const Object* owner) {
  return Start(TimerRoutine(seconds, std::move(action)), owner);
}

Handle Routines::EveryFrame(std::function<void(int64_t)> fn) {
  auto state = std::make_shared<RoutineState>();
  S().streams.push_back({std::move(fn), state});
  return Handle(state);
}

void Routines::RunFixedStep() { RunQueue(S().fixedStep); }

void Routines::RunEveryFrame() {
  auto& streams = S().streams;
  // The count is taken up front so streams added by a callback start next frame; the second bound
  // covers a list that shrinks during a callback.
  size_t n = streams.size();
  for (size_t i = 0; i < n && i < streams.size(); ++i) {
    if (!streams[i].state->Live()) continue;
    auto fn = streams[i].fn;  // the callback may subscribe more streams
    auto state = streams[i].state;
    state->running = true;
    fn(Time::FrameCount());
    state->running = false;
  }
  streams.erase(std::remove_if(streams.begin(), streams.end(),
                               [](const Stream& s) { return !s.state->Live(); }),
                streams.end());
}

void Routines::RunNextFrame() {
  auto& s = S();
  std::vector<UntilWaiter> untils;
  untils.swap(s.untils);
  std::vector<UntilWaiter> keep;
  std::vector<Waiter> due;
  // Conditions are checked before any routine resumes, so a timed wait begun by a resumed routine
  // is first tested in the next pass. A due routine cancelled in between is still skipped by
  // ResumeOne.
  for (auto& u : untils) {
    auto st = u.state.lock();
    if (!st || !st->Live()) continue;
    if (u.ready())
      due.push_back({u.handle, u.state});
    else
      keep.push_back(std::move(u));
  }
  // Waits registered while we checked go after the ones kept.
  keep.insert(keep.end(), std::make_move_iterator(s.untils.begin()),
              std::make_move_iterator(s.untils.end()));
  s.untils.swap(keep);
  std::vector<Waiter> next;
  next.swap(s.nextFrame);
  // NextFrame waiters and due timed waits resume in registration order of their kind.
  for (auto& w : next) ResumeOne(w.handle, w.state);
  for (auto& w : due) ResumeOne(w.handle, w.state);
  Reap();
}

void Routines::RunEndOfFrame() { RunQueue(S().endOfFrame); }

void Routines::Reset() {
  auto& s = S();
  s.nextFrame.clear();
  s.endOfFrame.clear();
  s.fixedStep.clear();
  s.untils.clear();
  s.streams.clear();
  // The queues are emptied first so no handle to a destroyed frame remains, and tops is moved out
  // so a Dispose from a destructor finds an empty list. Call this with no routine on the stack:
  // the running flag isn't consulted.
  auto tops = std::move(s.tops);
  s.tops.clear();
  for (auto& t : tops) {
    t.state->cancelled = true;
    t.handle.destroy();
  }
}

size_t Routines::ActiveCount() { return S().tops.size(); }

}  // namespace engine
