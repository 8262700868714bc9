/*
 * Reads the pointer and turns it into world points, taps and timed holds, and spawns pooled props
 * for the steps. The only state kept here between calls is the cached camera; the time held so far
 * belongs to the caller, who passes it in again on the next frame.
 */
#include <algorithm>

#include "engine/input/input.h"
#include "engine/physics/physics2d.h"
#include "engine/ui/event_system.h"
#include "game/core/audio/audio_manager.h"
#include "game/making/frame/idle_hint.h"
#include "game/making/frame/step_base.h"
#include "game/making/jelly/clickable.h"

namespace Making {

bool StepCommon::IsPointerOverUIObject() const {
  return !eng::EventSystem::Get().RaycastAll(eng::Input::Get().mousePosition()).empty();
}

eng::Vector3 StepCommon::PointerWorld() {
  if (!_camera) _camera = eng::Camera::main();
  eng::Vector3 p = _camera->ScreenToWorldPoint(eng::Input::Get().mousePosition());
  p.z = 0;
  return p;
}

eng::Transform* StepCommon::TemplateOf(const Games::Common::ItemAsset* catalogue, int id) const {
  const Games::Common::BaseItemData* item = catalogue ? catalogue->GetItemDataByID(id) : nullptr;
  eng::GameObject* prefab = item ? item->Template.get() : nullptr;
  if (!prefab) eng::Log::Error("{}: no template for item {}", TypeName(), id);
  return prefab ? prefab->transform() : nullptr;
}

// The target must be above zero, as it divides. With a target of 2 and frames of 0.25, a held time
// of 1.5 becomes 1.75 and the bar gets 0.875; the next frame reaches 2, hides the bar and returns
// true.
bool StepCommon::HoldFrame(Making::ProgressBar* bar, float& held, float target) {
  held += eng::Time::deltaTime();
  if (bar) bar->SetProgressValue(held / target);
  if (held < target) return false;
  if (bar) bar->SetActive(false);
  return true;
}

bool StepCommon::Tap(std::initializer_list<eng::GameObject*> hands, Games::CountdownTimer* timer) {
  if (!PointerDown() || IsPointerOverUIObject()) return false;
  // The hands go even when the tap then meets nothing tappable; in that case the timer is not
  // restarted.
  for (eng::GameObject* hand : hands)
    if (hand) hand->SetActive(false);
  eng::Vector3 p = PointerWorld();
  eng::RaycastHit2D hit = eng::Physics2D::Raycast({p.x, p.y}, {0, 0}, kRayLength);
  auto* clickable = hit ? hit.collider->gameObject()->GetComponent<Jelly::IClickable>() : nullptr;
  if (!clickable) return false;
  clickable->OnMouseButtonDown();
  Framework::AudioHelper::PlaySound(ESound::click);
  IdleHint::Restart(timer);
  return true;
}

bool StepCommon::PointerDown() { return eng::Input::Get().GetMouseButtonDown(0); }
bool StepCommon::PointerHeld() { return eng::Input::Get().GetMouseButton(0); }
bool StepCommon::PointerUp() { return eng::Input::Get().GetMouseButtonUp(0); }

// With speed 10, a frame of 0.02 s covers 0.2 of the distance left; one of 0.25 s gives 2.5,
// clamped to 1, so it lands on the target and not past it.
void StepCommon::MoveToward(eng::Transform* t, eng::Vector3 target, float speed) {
  float k = std::clamp(eng::Time::deltaTime() * speed, 0.0f, 1.0f);
  t->set_position(eng::Vector3::Lerp(t->position(), target, k));
}

eng::Transform* StepCommon::SpawnUnder(eng::Transform* templ, eng::Transform* parent) {
  if (!templ) return nullptr;
  eng::Vector3 at = parent ? parent->position() : eng::Vector3{};
  eng::Transform* t = PoolManager::Instance()->SpawnObject(templ, at, {}, parent);
  if (!t) return nullptr;
  // The copy is put at the parent's origin, whatever local pose it came out of the pool with.
  t->set_localPosition({});
  t->set_localEulerAngles({});
  return t;
}

}  // namespace Making
