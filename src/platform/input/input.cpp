/*
 * Turns pointer and key events, which may arrive at any moment, into a state that stays the same
 * for a whole frame. The event methods tell the raw listener and append to a queue; touches, keys
 * and mouse position change only when BeginFrame works through the queues. A finger or key changes
 * state at most once per frame, and its later events wait in order for the next one. The mouse is
 * finger 0, so the button queries read that finger's touch.
 */
#include "platform/input/input.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/input/screen.h"

namespace engine {
namespace {

bool IsFinished(TouchPhase phase) {
  return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

bool Contains(const std::vector<int>& v, int x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}

}  // namespace

// Asking for Screen here creates it if needed, before the world stores this module, so Screen
// comes earlier in module order.
Input::Input(World& world) : WorldModule(world), screen_(world.Module<Screen>()) {}

// The listener hears an event on arrival, even one that AdvancePointers or AdvanceKeys later
// drops.
void Input::Heard(RawEvent::Kind kind, int finger, Vec2 position, Key key) {
  if (rawListener_) rawListener_(RawEvent{kind, finger, position, key});
}

void Input::PointerDown(int finger, Vec2 position) {
  Heard(RawEvent::Kind::PointerDown, finger, position);
  rawPointers_.push_back({RawKind::Down, finger, position});
}
void Input::PointerMove(int finger, Vec2 position) {
  Heard(RawEvent::Kind::PointerMove, finger, position);
  rawPointers_.push_back({RawKind::Move, finger, position});
}
void Input::PointerUp(int finger, Vec2 position) {
  Heard(RawEvent::Kind::PointerUp, finger, position);
  rawPointers_.push_back({RawKind::Up, finger, position});
}
void Input::PointerCancel(int finger) {
  Heard(RawEvent::Kind::PointerCancel, finger, {});
  rawPointers_.push_back({RawKind::Cancel, finger, {}});
}
void Input::KeyDown(Key key) {
  // Queued keys index the arrays in AdvanceKeys without a bounds check, so the two marker values
  // must stop here.
  if (key == Key::None || key == Key::Count) return;
  Heard(RawEvent::Kind::KeyDown, 0, {}, key);
  rawKeys_.push_back({key, true});
}
void Input::KeyUp(Key key) {
  if (key == Key::None || key == Key::Count) return;
  Heard(RawEvent::Kind::KeyUp, 0, {}, key);
  rawKeys_.push_back({key, false});
}
void Input::SetScreenSize(int width, int height) {
  screen_.SetSize(width, height);
}

// Takes effect through the queues, at the next BeginFrame or later. Queued fingers are included
// because a waiting Down would otherwise begin a touch that nothing ends. The fingers are
// collected first because PointerCancel appends to the queue being read.
void Input::ReleaseAll() {
  std::vector<int> fingers;
  for (const Touch& t : touches_)
    if (!Contains(fingers, t.fingerId)) fingers.push_back(t.fingerId);
  for (const RawPointer& e : rawPointers_)
    if (!Contains(fingers, e.finger)) fingers.push_back(e.finger);
  for (int f : fingers) PointerCancel(f);
  for (std::size_t i = 1; i < kKeyCount; ++i) KeyUp(static_cast<Key>(i));
}

// A bad index gives a shared default touch. A reference to a real touch holds only until the next
// BeginFrame, which may erase or add entries.
const Touch& Input::GetTouch(int index) const {
  static const Touch none{};
  if (index < 0 || index >= touchCount()) return none;
  return touches_[static_cast<std::size_t>(index)];
}

const Touch* Input::FindTouch(int fingerId) const {
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

Touch* Input::FindTouchMutable(int fingerId) {
  for (Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

// In the frame of the lift the touch is still listed, so this is already false while
// GetMouseButtonUp is true; a cancel counts as a lift too.
bool Input::GetMouseButton(int button) const {
  if (button != 0) return false;
  const Touch* t = FindTouch(0);
  return t && !IsFinished(t->phase);
}
bool Input::GetMouseButtonDown(int button) const {
  const Touch* t = button == 0 ? FindTouch(0) : nullptr;
  return t && t->phase == TouchPhase::Began;
}
bool Input::GetMouseButtonUp(int button) const {
  const Touch* t = button == 0 ? FindTouch(0) : nullptr;
  return t && IsFinished(t->phase);
}

bool Input::GetKey(Key key) const {
  auto i = static_cast<std::size_t>(key);
  return i < kKeyCount && keyHeld_[i];
}
bool Input::GetKeyDown(Key key) const {
  auto i = static_cast<std::size_t>(key);
  return i < kKeyCount && keyDown_[i];
}
bool Input::GetKeyUp(Key key) const {
  auto i = static_cast<std::size_t>(key);
  return i < kKeyCount && keyUp_[i];
}
bool Input::anyKey() const {
  return std::find(keyHeld_.begin(), keyHeld_.end(), true) != keyHeld_.end();
}
bool Input::anyKeyDown() const {
  return std::find(keyDown_.begin(), keyDown_.end(), true) != keyDown_.end();
}

void Input::BeginFrame() {
  AdvancePointers();
  AdvanceKeys();
}

void Input::AdvancePointers() {
  const double now = world().time().unscaledTime;

  // Fingers lifted last frame are gone now.
  for (std::size_t i = touches_.size(); i-- > 0;) {
    // Going backwards keeps the indexes still to visit valid. Both lists lose the same index
    // because touchChangedAt_ runs parallel to touches_.
    if (IsFinished(touches_[i].phase)) {
      touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
      touchChangedAt_.erase(touchChangedAt_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  std::vector<Vec2> previous;
  previous.reserve(touches_.size());
  for (const Touch& t : touches_) previous.push_back(t.position);
  // The event loop only appends touches, so indexes below this still match `previous`, and those
  // from it on began this frame.
  const std::size_t carried = touches_.size();

  // A finger changes phase (begins or lifts) at most once per frame; its later events wait for
  // the next frame so that a quick tap still shows Began, then Ended.
  std::vector<int> transitioned;
  // Events that wait for the next frame move to the front of the queue in place: a new queue
  // every frame would cost an allocation even when nothing happens.
  std::size_t waiting = 0;
  // Down, Up, Down of one finger in one batch takes three frames: the first Down applies and two
  // events wait, then Up applies and one waits, then the last Down begins a new touch.
  for (std::size_t k = 0; k < rawPointers_.size(); ++k) {
    const RawPointer e = rawPointers_[k];
    if (Contains(transitioned, e.finger)) {
      rawPointers_[waiting++] = e;
      continue;
    }
    Touch* t = FindTouchMutable(e.finger);
    switch (e.kind) {
      case RawKind::Down:
        // A Down for a finger already down only moves it, with no second Began.
        if (t) {
          t->position = e.position;
          break;
        }
        if (!multiTouchEnabled && std::any_of(touches_.begin(), touches_.end(),
                                              [](const Touch& o) { return !IsFinished(o.phase); }))
          break;
        {
          Touch began;
          began.fingerId = e.finger;
          began.position = e.position;
          began.phase = TouchPhase::Began;
          // A press close enough in time and place to this finger's last lift continues the count:
          // after a tap counted 2, it gets 3.
          for (LastTap& tap : lastTaps_)
            if (tap.finger == e.finger && now - tap.time <= kMultiTapSeconds &&
                (tap.position - e.position).Length() <= kMultiTapPixels)
              began.tapCount = tap.count + 1;
          touches_.push_back(began);
          touchChangedAt_.push_back(now);
        }
        transitioned.push_back(e.finger);
        break;
      case RawKind::Move:
        if (t) t->position = e.position;
        break;
      case RawKind::Up:
      case RawKind::Cancel:
        // Without a touch this is no transition, so a Down later in the batch still applies.
        if (!t) break;
        if (e.kind == RawKind::Up) {
          t->position = e.position;
          t->phase = TouchPhase::Ended;
        } else {
          // The position stays as it was, since a cancel carries none.
          t->phase = TouchPhase::Canceled;
        }
        transitioned.push_back(e.finger);
        break;
    }
    // The mouse hovers too: finger 0 moves without being down.
    if (e.finger == 0 && e.kind != RawKind::Cancel && (t || e.kind != RawKind::Up))
      mousePosition_ = e.position;
  }
  rawPointers_.resize(waiting);

  for (std::size_t i = 0; i < touches_.size(); ++i) {
    Touch& t = touches_[i];
    if (i >= carried) {
      t.deltaPosition = {};
      t.deltaTime = 0;
      continue;
    }
    t.deltaPosition = t.position - previous[i];
    // Time since the touch last changed, not the frame time: at 1/60 s a frame, a finger still for
    // three frames that moves on the fourth reports 4/60 s.
    t.deltaTime = static_cast<float>(now - touchChangedAt_[i]);
    if (!IsFinished(t.phase))
      t.phase = t.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
    if (t.phase != TouchPhase::Stationary) touchChangedAt_[i] = now;
    // Canceled touches leave no tap to continue. Each finger keeps one entry, overwritten by its
    // next lift.
    if (t.phase == TouchPhase::Ended) {
      auto it = std::find_if(lastTaps_.begin(), lastTaps_.end(),
                             [&](const LastTap& tap) { return tap.finger == t.fingerId; });
      if (it == lastTaps_.end()) it = lastTaps_.insert(lastTaps_.end(), LastTap{});
      *it = {t.fingerId, t.position, now, t.tapCount};
    }
  }
}

void Input::AdvanceKeys() {
  keyDown_.fill(false);
  keyUp_.fill(false);
  std::array<bool, kKeyCount> changed{};
  std::size_t waiting = 0;
  for (std::size_t k = 0; k < rawKeys_.size(); ++k) {
    const RawKey e = rawKeys_[k];
    auto i = static_cast<std::size_t>(e.key);
    // Press and release in one batch show as GetKeyDown this frame and GetKeyUp the next.
    if (changed[i]) {
      rawKeys_[waiting++] = e;
      continue;
    }
    if (e.down == keyHeld_[i]) continue;  // key repeat, or a release of a key not held
    keyHeld_[i] = e.down;
    (e.down ? keyDown_ : keyUp_)[i] = true;
    changed[i] = true;
  }
  rawKeys_.resize(waiting);
}

}  // namespace engine
