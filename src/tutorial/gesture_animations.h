#pragma once

namespace engine {
class GameObject;
}

namespace deckrunner {

// The hand of the gesture hints: an animator on `gestures` that moves its child "Finger" as the
// hint's trigger asks (swipe up or right, tap twice, hold, hold or tap), looping until the next.
void AddGestureAnimator(engine::GameObject& gestures);

// The message panel pops in on "showMessage" and shrinks away on "hideMessage".
void AddMessageAnimator(engine::GameObject& message);

}  // namespace deckrunner
