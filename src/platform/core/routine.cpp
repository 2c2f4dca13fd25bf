/*
 * Carries out the waits of a routine: each co_await stores a Wait in the promise and suspends,
 * leaving it to the world to read that record and resume the coroutine.
 */
#include "platform/core/routine.h"

#include <exception>
#include <string>

#include "platform/core/log.h"
#include "platform/core/routine_state.h"
#include "platform/core/world.h"

namespace engine {

bool RoutineHandle::done() const {
  // An empty handle counts as done, so polling it ends at once.
  return !state_ || state_->done;
}

void RoutineHandle::Stop() {
  if (state_) state_->Finish();
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    // Without this both objects would destroy the same coroutine frame.
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrows the exception being handled to learn its type. Catching it here ends the routine
    // without the error reaching whoever resumed it.
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("a routine stopped with an error: ") + e.what());
  } catch (...) {
    Log::Error("a routine stopped with an unknown error");
  }
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  wait = Wait{};
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitFixedStep) {
  wait = Wait{Wait::Kind::FixedStep, 0, {}, {}};
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
  // Stores a deadline rather than a duration: waiting 1.5 seconds at time 12 stores 13.5.
  wait = Wait{Wait::Kind::Seconds, World::Current().time().time + w.seconds, {}, {}};
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitSecondsRealtime w) {
  wait =
      Wait{Wait::Kind::SecondsRealtime, World::Current().time().unscaledTime + w.seconds, {}, {}};
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  wait = Wait{Wait::Kind::Until, 0, std::move(w.condition), {}};
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
  wait = Wait{Wait::Kind::While, 0, std::move(w.condition), {}};
  return {};
}

std::suspend_always Routine::promise_type::await_transform(RoutineHandle h) {
  wait = Wait{Wait::Kind::Other, 0, {}, h.state()};
  return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine r) {
  RoutineHandle child;
  // If this routine's state or its owner is gone, the child is not started and the wait holds a
  // null state.
  if (auto me = self.lock()) {
    if (auto owner = me->owner.lock()) child = World::Current().StartRoutine(*owner, std::move(r));
  }
  wait = Wait{Wait::Kind::Other, 0, {}, child.state()};
  return {};
}

}  // namespace engine
