// Cooperative routines on C++20 coroutines: a Routine co_awaits NextFrame, EndOfFrame,
// FixedStep, Seconds(s), WaitUntil(pred) or another Routine. Routines::Start runs one until its
// first wait and returns a Handle whose Dispose() cancels it; a disposed routine never takes
// another step. Timer and EveryFrame are built on the same scheduler.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/object.h"

namespace engine {

namespace detail {
struct RoutineState {
  bool done = false;
  bool cancelled = false;
  bool running = false;
  std::exception_ptr error;
  std::shared_ptr<RoutineState> root;  // the top-level routine this one runs under
  std::weak_ptr<Object*> owner;        // optional: stop when the owner is destroyed
  bool hasOwner = false;
  bool Live() const;
};
}  // namespace detail

class Routine {
 public:
  struct promise_type {
    std::shared_ptr<detail::RoutineState> state = std::make_shared<detail::RoutineState>();
    std::coroutine_handle<> continuation;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto& p = h.promise();
        p.state->done = true;
        if (p.continuation) return p.continuation;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { state->error = std::current_exception(); }
  };
  using handle_type = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(handle_type h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  // Awaiting a routine runs it as a child; the parent resumes when it ends.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
    auto& child = handle_.promise();
    child.continuation = parent;
    auto& ps = parent.promise().state;
    child.state->root = ps->root ? ps->root : ps;
    return handle_;
  }
  void await_resume() {
    if (handle_ && handle_.promise().state->error)
      std::rethrow_exception(handle_.promise().state->error);
  }

  handle_type Release() { return std::exchange(handle_, {}); }
  bool Valid() const { return static_cast<bool>(handle_); }

 private:
  void Reset() {
    if (handle_) {
      handle_.destroy();
      handle_ = {};
    }
  }
  handle_type handle_;
};

// Cancels a started routine, timer or every-frame subscription.
class Handle {
 public:
  Handle() = default;
  explicit Handle(std::shared_ptr<detail::RoutineState> s) : state_(std::move(s)) {}
  void Dispose();
  // Started and not yet ended or disposed.
  bool IsRunning() const;

 private:
  std::weak_ptr<detail::RoutineState> state_;
};

namespace detail {
enum class WaitKind { NextFrame, EndOfFrame, FixedStep };
void Enqueue(WaitKind kind, std::coroutine_handle<> h, std::shared_ptr<RoutineState> state);
void EnqueueUntil(std::function<bool()> ready, std::coroutine_handle<> h,
                  std::shared_ptr<RoutineState> state);
}  // namespace detail

template <detail::WaitKind K>
struct PhaseAwaiter {
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    detail::Enqueue(K, h, h.promise().state);
  }
  void await_resume() const noexcept {}
};

// Resumes after the components' Update() of the next frame.
using NextFrame = PhaseAwaiter<detail::WaitKind::NextFrame>;
// Resumes after this frame's render (before present).
using EndOfFrame = PhaseAwaiter<detail::WaitKind::EndOfFrame>;
// Resumes at the next physics step (0.02 s of game time).
using FixedStep = PhaseAwaiter<detail::WaitKind::FixedStep>;

// Resumes (after Update) on the first frame on which `ready()` holds.
// Write `WaitUntil wait{pred}; co_await wait;`: GCC 12 destroys a lambda temporary inside a
// co_await expression twice, so never put a lambda in the co_await operand itself.
struct WaitUntil {
  std::function<bool()> ready;
  bool await_ready() const { return ready(); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    detail::EnqueueUntil(ready, h, h.promise().state);
  }
  void await_resume() const noexcept {}
};

// Waits `seconds` of scaled game time (realtime: unscaled).
struct Seconds {
  explicit Seconds(double s, bool realtime = false) : seconds(s), unscaled(realtime) {}
  double seconds;
  bool unscaled;
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    detail::EnqueueUntil(MakeReady(), h, h.promise().state);
  }
  void await_resume() const noexcept {}

 private:
  std::function<bool()> MakeReady() const;
};

class Routines {
 public:
  // Runs the routine until its first wait; with an owner it stops when the owner is destroyed.
  static Handle Start(Routine routine, const Object* owner = nullptr);
  // Calls `action` once after `seconds` of game time.
  static Handle Timer(double seconds, std::function<void()> action, const Object* owner = nullptr);
  // Calls `fn(frame)` once per frame during the update phase, from the next frame on.
  static Handle EveryFrame(std::function<void(int64_t)> fn);

  // Frame phases, run by App.
  static void RunFixedStep();
  static void RunEveryFrame();
  static void RunNextFrame();
  static void RunEndOfFrame();
  // Drops every routine and subscription (tests, shutdown).
  static void Reset();
  static size_t ActiveCount();
};

}  // namespace engine
