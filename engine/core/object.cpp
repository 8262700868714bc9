/*
 * Gives each Object its id and life token, passes destruction on to the current Engine, and keeps
 * the per-thread CloneContext that copied Refs report to. Begin makes a context active, Suspend
 * restores the previous one, and Finish runs the noted fixups.
 */
#include "engine/core/object.h"

#include <atomic>

#include "engine/core/engine.h"

namespace eng {

namespace {
std::atomic<uint64_t> g_next_id{1};
thread_local CloneContext* g_clone = nullptr;
}  // namespace

Object::Object() : id_(g_next_id++), token_(std::make_shared<LifeToken>()) {}
Object::Object(const Object& other)
    : id_(g_next_id++), name_(other.name_), token_(std::make_shared<LifeToken>()) {}
Object::~Object() = default;

void Object::Destroy(Object* obj) { Destroy(obj, 0); }
void Object::Destroy(Object* obj, float delaySeconds) {
  if (obj && Engine::HasCurrent()) Engine::Current().DestroyObject(obj, delaySeconds);
}
void Object::DestroyImmediate(Object* obj) {
  if (obj && Engine::HasCurrent()) Engine::Current().DestroyImmediate(obj);
}

CloneContext* CloneContext::active() { return g_clone; }
void CloneContext::Note(void* ref, Fixup fix) {
  // Keeps the Ref's address, so a noted Ref must stay where it is until Finish.
  if (g_clone) g_clone->pending_.emplace_back(ref, fix);
}
void CloneContext::Begin() {
  // A second Begin would make this context its own previous_, and Suspend could then no longer
  // deactivate it.
  if (g_clone == this) return;
  previous_ = g_clone;
  g_clone = this;
}
void CloneContext::Suspend() {
  if (g_clone == this) g_clone = previous_;
}
void CloneContext::Finish(const std::unordered_map<const Object*, Object*>& map) {
  Suspend();
  for (auto& [ref, fix] : pending_) fix(ref, map);
  pending_.clear();
}

}  // namespace eng
