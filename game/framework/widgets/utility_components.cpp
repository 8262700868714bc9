/*
 * Small components that work independently of each other, driven by engine callbacks, drag events
 * or direct calls. Those that span several frames keep their state in fields between calls: the
 * particle callback remembers whether its system was alive, and the drag rotation remembers its
 * last velocity so that the spin can go on after release.
 */
#include "game/framework/widgets/utility_components.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/rigidbody2d.h"
#include "game/framework/utilities/gizmos_drawer.h"

namespace Framework {

void CenterOfMass::Awake() {
  // Awake and Start test for different modes, so at most one of them sets the centre. ScriptOnly
  // matches neither and leaves the call to other code.
  if (_automaticSetMode == AutomaticSetModes::AtCreation) SetCenterOfMass();
}

void CenterOfMass::Start() {
  if (_automaticSetMode == AutomaticSetModes::AtStart) SetCenterOfMass();
}

void CenterOfMass::SetCenterOfMass() {
  rb2d = GetComponent<eng::Rigidbody2D>();
  if (eng::Rigidbody2D* body = rb2d.get())
    body->set_centerOfMass({_centerOfMassOffset.x, _centerOfMassOffset.y});
  // Removal happens only during play, so outside it the component keeps its settings. It does not
  // depend on a body having been found.
  if (_autoDestroyComponentAfterSet && eng::Engine::Current().app().isPlaying)
    eng::Object::Destroy(this);
}

void CenterOfMass::OnDrawGizmosSelected() {
  gizmoCenter = transform()->TransformPoint(_centerOfMassOffset);
  GizmosDrawer::DrawGizmoPoint(gizmoCenter, gizmoPointSize, eng::Color::white());
}

void KeepAliveAcrossScenes::Awake() { eng::Engine::Current().DontDestroyOnLoad(gameObject()); }

void ParticleSystemCallback::Awake() { _particleSystem = GetComponent<eng::ParticleSystem>(); }

void ParticleSystemCallback::OnEnable() {
  _triggered = false;
  // Starting from the current state means a system already alive here is still reported when it
  // ends.
  _wasAlive = _particleSystem && _particleSystem->IsAlive();
}

void ParticleSystemCallback::LateUpdate() {
  bool alive = _particleSystem && _particleSystem->IsAlive();
  // Only the change from alive to not alive counts, so a system that stays stopped is not reported
  // again each frame.
  if (_wasAlive && !alive) OnParticleSystemStopped();
  _wasAlive = alive;
}

void ParticleSystemCallback::OnParticleCollision(eng::GameObject* other) {
  EventOnParticleCollision.Invoke(other);
}

void ParticleSystemCallback::OnParticleSystemStopped() {
  // With the constraint on, a system that plays and stops twice while enabled gives one event.
  // OnEnable clears the flag.
  if (_constrainOnStoppedTriggerOneTime && _triggered) return;
  _triggered = true;
  EventOnParticleSystemStopped.Invoke();
}

void ParticleSystemCallback::OnParticleTrigger() { EventOnParticleTrigger.Invoke(); }

void ParticleSystemCallback::OnParticleUpdateJobScheduled() {
  EventOnParticleUpdateJobScheduled.Invoke();
}

}  // namespace Framework

void RotateByDrag::OnBeginDrag(eng::PointerEventData&) {
  switch (axis) {
    case Axis::X:
      rotationAxis = {1, 0, 0};
      break;
    case Axis::Y:
      rotationAxis = {0, 1, 0};
      break;
    case Axis::Z:
      // Turn receives the negated velocity, so this negative axis makes the Z angle grow where X
      // and Y would shrink.
      rotationAxis = {0, 0, -1};
      break;
  }
  _dragged = true;
}

void RotateByDrag::OnDrag(eng::PointerEventData& eventData) {
  // This is degrees per drag event. After release, Update keeps turning by the same value per
  // frame until damping wears it down.
  _rotationVelocity = eventData.delta.x * rotationSpeed;
  Turn(-_rotationVelocity);
}

void RotateByDrag::OnEndDrag(eng::PointerEventData&) { _dragged = false; }

void RotateByDrag::Update() {
  if (_dragged || eng::mathf::Approximately(_rotationVelocity, 0)) return;
  // Slows toward zero without passing it.
  float sign = _rotationVelocity > 0 ? 1.0f : -1.0f;
  // With velocity 3, damping 10 and frames of 0.1 s, each frame takes off 1: 3, 2, 1, 0. A damping
  // of 0 never slows the spin.
  _rotationVelocity -=
      sign * std::min(eng::Time::deltaTime() * rotationDamping, std::fabs(_rotationVelocity));
  Turn(-_rotationVelocity);
}

// About a world axis: one of the three unit axes, so the turn adds to that Euler angle.
void RotateByDrag::Turn(float degrees) {
  transform()->set_eulerAngles(transform()->eulerAngles() + rotationAxis * degrees);
}

void SpawnInCircle::Spawn() {
  size_t n = tfList.size();
  for (size_t i = 0; i < n; ++i) {
    eng::Transform* tf = tfList[i].get();
    if (!tf) continue;
    // The angle depends on the slot in the list, so an empty entry leaves a gap: four entries sit
    // at 0, 90, 180 and 270 degrees. Height is kept.
    float a = 2 * eng::kPi * static_cast<float>(i) / static_cast<float>(n);
    tf->set_position({std::cos(a) * radius, tf->position().y, std::sin(a) * radius});
  }
}
