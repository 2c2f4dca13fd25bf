#pragma once

#include <array>
#include <deque>
#include <functional>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/world_module.h"
#include "platform/input/key.h"
#include "platform/input/touch.h"

namespace engine {

class Screen;

// Touches, the mouse and the keyboard as the game sees them in one frame. The backend feeds raw
// events at any time between frames; BeginFrame turns them into this frame's touches and key
// states, so every query answers the same thing for the whole frame. Reach it with
// world.Module<Input>().
//
// Screen positions are pixels with the origin at the bottom left and y growing upwards. On a
// desktop the mouse is finger 0.
class Input : public WorldModule {
 public:
  explicit Input(World& world);

  // --- backend side: raw events -------------------------------------------------------------
  void PointerDown(int finger, Vec2 position);
  // Moves a finger that is down; for finger 0 that is not down it moves the hover position.
  void PointerMove(int finger, Vec2 position);
  void PointerUp(int finger, Vec2 position);
  // The system took the finger away (a call, a gesture): Canceled instead of Ended.
  void PointerCancel(int finger);
  void KeyDown(Key key);
  void KeyUp(Key key);
  // Forwards to the Screen module.
  void SetScreenSize(int width, int height);
  // Lifts every finger and key, e.g. when the window loses focus.
  void ReleaseAll();

  // One raw event as it reached the game, for a session recorder.
  struct RawEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, PointerCancel, KeyDown, KeyUp };
    Kind kind;
    int finger = 0;
    Vec2 position;
    Key key = Key::None;
  };
  // Hears every raw event in the order it arrives, before the game sees it.
  void SetRawEventListener(std::function<void(const RawEvent&)> listener) {
    rawListener_ = std::move(listener);
  }

  // --- game side: this frame ----------------------------------------------------------------
  // Off: only the first finger on the screen is tracked; the others are ignored until it lifts.
  bool multiTouchEnabled = true;
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // The i-th touch of this frame in the order the fingers came down; a None touch when out of
  // range.
  const Touch& GetTouch(int index) const;
  const std::vector<Touch>& touches() const { return touches_; }
  // This frame's touch of a finger, or nullptr.
  const Touch* FindTouch(int fingerId) const;

  // Button 0 is finger 0; other buttons are never down.
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  Vec2 mousePosition() const { return mousePosition_; }

  bool GetKey(Key key) const;
  bool GetKeyDown(Key key) const;
  bool GetKeyUp(Key key) const;
  bool anyKey() const;
  bool anyKeyDown() const;

  void BeginFrame() override;

  // Seconds and pixels within which a new tap of a finger counts as a repeat.
  static constexpr float kMultiTapSeconds = 0.3f;
  static constexpr float kMultiTapPixels = 40.0f;

 private:
  enum class RawKind { Down, Move, Up, Cancel };
  struct RawPointer {
    RawKind kind;
    int finger;
    Vec2 position;
  };
  struct RawKey {
    Key key;
    bool down;
  };
  struct LastTap {
    int finger;
    Vec2 position;
    double time;
    int count;
  };

  void AdvancePointers();
  void AdvanceKeys();
  Touch* FindTouchMutable(int fingerId);

  void Heard(RawEvent::Kind kind, int finger, Vec2 position, Key key = Key::None);

  Screen& screen_;
  std::function<void(const RawEvent&)> rawListener_;
  std::deque<RawPointer> rawPointers_;
  std::deque<RawKey> rawKeys_;
  std::vector<Touch> touches_;
  std::vector<double> touchChangedAt_;  // parallel to touches_
  std::vector<LastTap> lastTaps_;
  Vec2 mousePosition_;

  static constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);
  std::array<bool, kKeyCount> keyHeld_{};
  std::array<bool, kKeyCount> keyDown_{};
  std::array<bool, kKeyCount> keyUp_{};
};

}  // namespace engine
