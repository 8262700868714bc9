/*
 * Turns queued raw events into per-frame input state. The Queue methods only append, flipping y on
 * the way in; OnPhase clears last frame's edges, then applies events in order until one must wait
 * for the next frame. Held state and position carry over between frames.
 */
#include "engine/input/input.h"

namespace eng {

void Input::QueuePointerDown(Vector2 p) { queue_.push_back({Event::Down, ToBottomLeft(p)}); }
void Input::QueuePointerMove(Vector2 p) { queue_.push_back({Event::Move, ToBottomLeft(p)}); }
void Input::QueuePointerUp(Vector2 p) { queue_.push_back({Event::Up, ToBottomLeft(p)}); }
void Input::QueueWheel(Vector2 p, Vector2 notches) {
  // A zero turn is dropped. Key::Escape only fills the key slot, which wheel and text events never
  // read.
  if (notches != Vector2{})
    queue_.push_back({Event::Wheel, ToBottomLeft(p), Key::Escape, {}, notches});
}
void Input::QueueKey(Key k, bool down) {
  queue_.push_back({down ? Event::KeyDown : Event::KeyUp, {}, k});
}

void Input::QueueText(std::string utf8) {
  if (!utf8.empty()) queue_.push_back({Event::Text, {}, Key::Escape, std::move(utf8)});
}

void Input::OnPhase(Phase p) {
  if (p != Phase::Input) return;
  down_this_frame_ = up_this_frame_ = false;
  keys_down_.clear();
  keys_up_.clear();
  typed_.clear();
  scroll_ = {};
  Vector2 before = position_;
  bool pointerChanged = false;
  std::set<Key> keysChanged;
  while (queue_head_ < queue_.size()) {
    const Event& e = queue_[queue_head_];
    if (e.kind == Event::Down || e.kind == Event::Up) {
      // Stopping here holds back everything behind this event too, whatever its kind, so order is
      // kept.
      if (pointerChanged) break;  // one transition per frame
      pointerChanged = true;
      position_ = e.pos;
      if (e.kind == Event::Down) {
        if (!held_) down_this_frame_ = true;
        held_ = true;
      } else {
        if (held_) up_this_frame_ = true;
        held_ = false;
      }
    } else if (e.kind == Event::Move) {
      position_ = e.pos;
    } else if (e.kind == Event::Wheel) {
      position_ = e.pos;
      scroll_ += e.wheel;
    } else if (e.kind == Event::Text) {
      typed_ += e.text;
    } else {
      if (keysChanged.count(e.key)) break;
      keysChanged.insert(e.key);
      if (e.kind == Event::KeyDown) {
        // A repeated KeyDown for a held key reports no new press.
        if (!keys_held_.count(e.key)) keys_down_.insert(e.key);
        keys_held_.insert(e.key);
      } else {
        if (keys_held_.count(e.key)) keys_up_.insert(e.key);
        keys_held_.erase(e.key);
      }
    }
    ++queue_head_;
  }
  // Shorter runs only advance queue_head_, which avoids shifting the remaining events each frame;
  // 64 bounds the consumed prefix that builds up under a steady backlog.
  if (queue_head_ == queue_.size() || queue_head_ >= 64) {  // events left wait at the front
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(queue_head_));
    queue_head_ = 0;
  }
  delta_ = position_ - before;
}

}  // namespace eng
