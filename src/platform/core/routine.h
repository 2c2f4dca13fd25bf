#pragma once

#include <coroutine>
#include <functional>
#include <memory>

namespace engine {

class Component;
struct RoutineState;

// Waits a routine can make with co_await.
struct NextFrame {};
struct WaitSeconds {
  float seconds;
};
struct WaitSecondsRealtime {
  float seconds;
};
// A condition captures nothing that owns memory by value (`this`, pointers and plain numbers are
// fine): g++ 12 destroys the temporaries of a co_await expression twice when the routine is
// stopped while it waits there.
struct WaitUntil {
  std::function<bool()> condition;
};
struct WaitWhile {
  std::function<bool()> condition;
};
struct WaitFixedStep {};

// A handle on a running routine: ask whether it is done, stop it, or co_await it from another
// routine to wait until it ends.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool done() const;
  bool valid() const { return state_ != nullptr; }
  void Stop();
  const std::shared_ptr<RoutineState>& state() const { return state_; }

 private:
  std::shared_ptr<RoutineState> state_;
};

// A resumable routine written as a C++20 coroutine. It does nothing until a component starts it;
// then it runs up to its first wait at once and is resumed by the world after the frame's Updates.
// Awaiting another Routine starts it under the same owner and waits for it to finish.
class Routine {
 public:
  struct Wait {
    enum class Kind { NextFrame, Seconds, SecondsRealtime, Until, While, Other, FixedStep };
    Kind kind = Kind::NextFrame;
    double until = 0;
    std::function<bool()> condition;
    std::shared_ptr<RoutineState> other;
  };

  struct promise_type {
    Wait wait;
    std::weak_ptr<RoutineState> self;
    Routine get_return_object() {
      return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(WaitFixedStep);
    std::suspend_always await_transform(WaitSeconds w);
    std::suspend_always await_transform(WaitSecondsRealtime w);
    std::suspend_always await_transform(WaitUntil w);
    std::suspend_always await_transform(WaitWhile w);
    std::suspend_always await_transform(RoutineHandle h);
    std::suspend_always await_transform(Routine r);
  };

  Routine() = default;
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Gives up ownership of the coroutine frame to the scheduler.
  std::coroutine_handle<promise_type> Release() {
    auto h = handle_;
    handle_ = {};
    return h;
  }

 private:
  std::coroutine_handle<promise_type> handle_;
};

}  // namespace engine
