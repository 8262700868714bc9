#include <algorithm>
#include <cmath>

#include "engine/anim/skeleton.h"
#include "engine/core/log.h"

namespace eng {

TrackEntry* AnimationState::NewEntry(int track, const std::string& animation, bool loop) {
  const char* skeleton = data_ ? data_->name.c_str() : "?";
  if (track < 0) {
    Log::Error("skeleton {}: bad track {}", skeleton, track);
    return nullptr;
  }
  const SkeletonAnimationData* a = data_ ? data_->FindAnimation(animation) : nullptr;
  if (!a) {
    Log::Error("skeleton {}: no animation '{}'", skeleton, animation);
    return nullptr;
  }
  std::unique_ptr<TrackEntry> e;
  if (spare_.empty()) {
    e = std::make_unique<TrackEntry>();
  } else {  // an entry that ended earlier, reused: switching animations allocates nothing
    e = std::move(spare_.back());
    spare_.pop_back();
    *e = TrackEntry();
  }
  e->animation_ = a;
  e->track_ = track;
  e->loop = loop;
  e->animationEnd = a->duration;
  entries_.push_back(std::move(e));
  return entries_.back().get();
}

AnimationState::Track& AnimationState::TrackAt(int track) {
  if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<size_t>(track) + 1);
  return tracks_[static_cast<size_t>(track)];
}

void AnimationState::Retire(TrackEntry* e) {
  e->ended_ = true;
  e->ended_at_ = updates_;
}

void AnimationState::DropQueue(Track& t) {
  for (TrackEntry* q : t.queue) Retire(q);  // never became current: no events
  t.queue.clear();
}

void AnimationState::EndCurrent(Track& t, TrackEntry* successor) {
  TrackEntry* old = t.current;
  t.current = successor;
  if (!old) return;
  Retire(old);
  Post(Kind::End, old);
}

TrackEntry* AnimationState::SetAnimation(int track, const std::string& animation, bool loop) {
  TrackEntry* e = NewEntry(track, animation, loop);
  if (!e) return nullptr;
  Track& t = TrackAt(track);
  DropQueue(t);
  EndCurrent(t, e);
  Drain();
  return e;
}

TrackEntry* AnimationState::AddAnimation(int track, const std::string& animation, bool loop,
                                         float delay) {
  TrackEntry* e = NewEntry(track, animation, loop);
  if (!e) return nullptr;
  Track& t = TrackAt(track);
  TrackEntry* last = t.queue.empty() ? t.current : t.queue.back();
  if (!last) {
    t.current = e;
    e->delay = std::max(0.0f, delay);
    return e;
  }
  float d = last->animationEnd;
  if (delay > 0)
    e->switch_at_ = delay;
  else if (last == t.current && last->loop && d > 0)
    e->switch_at_ = (std::floor(last->trackTime / d) + 1) * d;  // the loop now playing
  else
    e->switch_at_ = d;
  t.queue.push_back(e);
  return e;
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
  Track& t = tracks_[static_cast<size_t>(track)];
  DropQueue(t);
  EndCurrent(t, nullptr);
  Drain();
}

void AnimationState::ClearTracks() {
  for (Track& t : tracks_) {
    DropQueue(t);
    EndCurrent(t, nullptr);
  }
  Drain();
}

TrackEntry* AnimationState::GetCurrent(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
  return tracks_[static_cast<size_t>(track)].current;
}

void AnimationState::Update(float delta) {
  if (!draining_)  // entries that ended before this update are no longer referenced
    RecycleEnded();
  ++updates_;
  if (delta < 0) delta = 0;
  for (size_t i = 0; i < tracks_.size(); ++i) AdvanceTrack(i, delta);
  Drain();
}

// Entries that ended before this update are no longer referenced: kept for reuse.
void AnimationState::RecycleEnded() {
  size_t w = 0;
  for (size_t r = 0; r < entries_.size(); ++r) {
    if (entries_[r]->ended_ && entries_[r]->ended_at_ < updates_)
      spare_.push_back(std::move(entries_[r]));
    else if (w++ != r)
      entries_[w - 1] = std::move(entries_[r]);
  }
  entries_.resize(w);
}

void AnimationState::Post(Kind kind, TrackEntry* e, SkeletonEvent ev) {
  events_.push_back({kind, e, std::move(ev)});
}

// One at a time in posting order; what a handler posts goes behind what is already waiting.
void AnimationState::Drain() {
  if (draining_) return;
  draining_ = true;
  // A vector read from the front: its storage serves every update, where a deque would take
  // and free blocks as the queue moves along.
  for (size_t next = 0; next < events_.size();) {
    Queued q = std::move(events_[next++]);
    TrackEntry* e = q.entry;
    switch (q.kind) {
      case Kind::Start:
        e->Start.Emit(e);
        Start.Emit(e);
        break;
      case Kind::Complete:
        e->Complete.Emit(e);
        Complete.Emit(e);
        break;
      case Kind::End:
        e->End.Emit(e);
        End.Emit(e);
        break;
      case Kind::Event:
        e->Event.Emit(e, q.event);
        Event.Emit(e, q.event);
        break;
    }
  }
  events_.clear();
  draining_ = false;
}

// Fires one occurrence at its track time and lets the handlers run; false once a handler replaced
// or cleared the entry, so nothing later of it fires.
bool AnimationState::Occur(size_t track, TrackEntry* e, float at, Kind kind, SkeletonEvent ev) {
  e->trackTime = at;
  Post(kind, e, std::move(ev));
  Drain();
  return tracks_[track].current == e;
}

// Plays e from track time `from` to `to`, firing events and completions in time order.
bool AnimationState::Advance(size_t track, TrackEntry* e, float from, float to) {
  const float d = e->animationEnd;
  // One pass through the animation starting at track time `base`: events with a <= time < b, and
  // when the pass reaches the end, the rest of them and then Complete.
  auto pass = [&](float base, float a, float b, bool reachesEnd) {
    for (auto& ev : e->animation_->events) {
      if (ev.time < a) continue;
      if (ev.time >= b && !reachesEnd) break;
      if (!Occur(track, e, base + std::min(ev.time, d), Kind::Event, {ev.name, ev.time}))
        return false;
    }
    return !reachesEnd || Occur(track, e, base + d, Kind::Complete);
  };
  if (d <= 0) {  // nothing to play through: complete at once (every update when looping)
    if (e->completed_ && (!e->loop || to <= from)) return true;
    e->completed_ = true;
    return pass(0, 0, 0, true);
  }
  if (!e->loop) {
    if (e->completed_ || to <= from) return true;
    const bool reaches = to >= d;
    e->completed_ = reaches;
    return pass(0, from, std::min(to, d), reaches);
  }
  double loops = std::floor(from / d);
  float a = from - static_cast<float>(loops * d);
  if (a >= d) {
    loops += 1;
    a = 0;
  }
  for (int guard = 0; guard < 100000; ++guard) {  // bounds absurdly short loops
    const float base = static_cast<float>(loops * d);
    float b = to - base;
    const bool reaches = b >= d;
    if (reaches) b = d;
    if (!reaches && b <= a) return true;
    if (!pass(base, a, b, reaches)) return false;
    if (!reaches) return true;
    loops += 1;
    a = 0;
  }
  return true;
}

void AnimationState::AdvanceTrack(size_t i, float delta) {
  TrackEntry* e = tracks_[i].current;
  float left = delta;  // state time still to spend on this track
  while (e) {
    if (!e->started_) {
      e->started_ = true;
      Post(Kind::Start, e);
      Drain();
      if (tracks_[i].current != e) return;
    }
    if (e->delay > 0) {
      float wait = std::min(e->delay, left);
      e->delay -= wait;
      left -= wait;
      if (e->delay > 0) return;
    }
    TrackEntry* next = tracks_[i].queue.empty() ? nullptr : tracks_[i].queue.front();
    const float from = e->trackTime;
    float to = from + left * e->timeScale;
    const bool switching = next && to >= next->switch_at_;
    if (switching) to = std::max(from, next->switch_at_);
    if (!Advance(i, e, from, to)) return;
    e->trackTime = to;
    if (!switching) return;
    if (e->timeScale > 0) left = std::max(0.0f, left - (to - from) / e->timeScale);
    tracks_[i].queue.pop_front();
    EndCurrent(tracks_[i], next);
    Drain();
    if (tracks_[i].current != next) return;
    e = next;
  }
}

}  // namespace eng
