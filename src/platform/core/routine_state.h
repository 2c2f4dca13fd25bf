#pragma once

#include <coroutine>
#include <memory>

#include "platform/core/routine.h"

namespace engine {

// The scheduler's record of one running routine. It owns the coroutine frame.
struct RoutineState {
  std::coroutine_handle<Routine::promise_type> handle;
  std::weak_ptr<Component> owner;
  const Component* ownerKey = nullptr;
  long lastResumedFrame = -1;
  bool done = false;
  bool running = false;

  RoutineState() = default;
  RoutineState(const RoutineState&) = delete;
  RoutineState& operator=(const RoutineState&) = delete;
  ~RoutineState() { DestroyFrame(); }

  void DestroyFrame() {
    if (handle) {
      handle.destroy();
      handle = {};
    }
  }
  // Marks the routine finished; the frame is freed now unless it is the one running.
  void Finish() {
    done = true;
    if (!running) DestroyFrame();
  }
};

}  // namespace engine
