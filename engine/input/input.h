#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace eng {

enum class Key { Escape, Backspace, Left, Right, Up, Down, Space, Return };

// Reference screen the game is laid out in; input positions are in these pixels.
constexpr float kReferenceWidth = 1080;
constexpr float kReferenceHeight = 1920;

// Pointer and keys. Sources (the SDL window, the script player, tests) queue raw events; the
// Input phase applies them, at most one press or release of a button per frame, so a press and
// a release queued together are seen in two frames. Positions are screen pixels with the origin
// at the bottom left (y up), in the reference screen.
class Input : public Module {
 public:
  static Input& Get() { return Engine::Current().GetModule<Input>(); }

  // Event sources use top-left screen pixels (y down), as windows and screenshots do.
  void QueuePointerDown(Vector2 topLeftPx);
  void QueuePointerMove(Vector2 topLeftPx);
  void QueuePointerUp(Vector2 topLeftPx);
  // The mouse wheel turned with the pointer at that point: y > 0 away from the user, x > 0 to
  // the right, in notches.
  void QueueWheel(Vector2 topLeftPx, Vector2 notches);
  void QueueKey(Key k, bool down);
  // Typed text (UTF-8), as the platform's text input sends it.
  void QueueText(std::string utf8);

  bool GetMouseButtonDown(int button = 0) const { return button == 0 && down_this_frame_; }
  bool GetMouseButton(int button = 0) const { return button == 0 && held_; }
  bool GetMouseButtonUp(int button = 0) const { return button == 0 && up_this_frame_; }
  Vector2 mousePosition() const { return position_; }
  Vector2 pointerDelta() const { return delta_; }
  // The wheel's turn this frame, in notches (y > 0: away from the user).
  Vector2 mouseScrollDelta() const { return scroll_; }
  int touchCount() const { return held_ || down_this_frame_ || up_this_frame_ ? 1 : 0; }
  bool multiTouchEnabled = true;

  bool GetKeyDown(Key k) const { return keys_down_.count(k) > 0; }
  bool GetKey(Key k) const { return keys_held_.count(k) > 0; }
  bool GetKeyUp(Key k) const { return keys_up_.count(k) > 0; }
  // Escape or Backspace pressed this frame (the phone's back key).
  bool BackPressed() const { return GetKeyDown(Key::Escape) || GetKeyDown(Key::Backspace); }
  // Text typed this frame, in order.
  const std::string& typedText() const { return typed_; }
  // A key press taken by a handler (a focused text field's Backspace): nobody else sees it.
  void ConsumeKeyDown(Key k) { keys_down_.erase(k); }

  float screenWidth = kReferenceWidth;
  float screenHeight = kReferenceHeight;

  void OnPhase(Phase p) override;

 private:
  struct Event {
    enum Kind { Down, Move, Up, Wheel, KeyDown, KeyUp, Text } kind;
    Vector2 pos;
    Key key = Key::Escape;
    std::string text;
    Vector2 wheel;
  };
  Vector2 ToBottomLeft(Vector2 p) const { return {p.x, screenHeight - p.y}; }
  // Events not yet taken, from queue_head_ on; the storage is kept, so input allocates nothing.
  std::vector<Event> queue_;
  size_t queue_head_ = 0;
  bool held_ = false, down_this_frame_ = false, up_this_frame_ = false;
  Vector2 position_, delta_, scroll_;
  std::set<Key> keys_down_, keys_held_, keys_up_;
  std::string typed_;
};

}  // namespace eng
