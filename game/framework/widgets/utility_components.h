#pragma once
#include <vector>

#include "engine/physics/rigidbody2d.h"
#include "engine/render/particles.h"
#include "engine/ui/event_system.h"
#include "engine/ui/widgets.h"

namespace Framework {

// Moves the body's centre of mass by an offset, then (by default) removes itself.
class CenterOfMass : public eng::Component {
  ENG_COMPONENT(CenterOfMass, "Framework.CenterOfMass")
 public:
  enum class AutomaticSetModes { AtCreation = 0, AtStart = 1, ScriptOnly = 2 };

  eng::Vector3 _centerOfMassOffset;  // scene data
  AutomaticSetModes _automaticSetMode = AutomaticSetModes::AtCreation;
  bool _autoDestroyComponentAfterSet = true;
  float gizmoPointSize = 0.1f;
  eng::Vector3 gizmoCenter;

  void Awake() override;
  void Start() override;
  virtual void SetCenterOfMass();
  // Marks the centre on the selected object in an editor view.
  virtual void OnDrawGizmosSelected();

 protected:
  // There are no 3D bodies here: only the 2D body is looked for.
  eng::Ref<eng::Rigidbody2D> rb2d;
};

// Its object survives scene changes.
class KeepAliveAcrossScenes : public eng::Component {
  ENG_COMPONENT(KeepAliveAcrossScenes, "Framework.KeepAliveAcrossScenes")
 public:
  bool IsPassive() const override { return true; }
  void Awake() override;
};

// Passes the particle system's notices on to listeners. The system's stop is noticed each frame;
// collisions and triggers arrive through the On... calls.
class ParticleSystemCallback : public eng::Component {
  ENG_COMPONENT(ParticleSystemCallback, "Framework.ParticleSystemCallback")
 public:
  eng::UIEvent<eng::GameObject*> EventOnParticleCollision;
  eng::UIEvent<> EventOnParticleSystemStopped;
  eng::UIEvent<> EventOnParticleTrigger;
  eng::UIEvent<> EventOnParticleUpdateJobScheduled;
  bool _constrainOnStoppedTriggerOneTime = true;

  eng::ParticleSystem* ParticleSystem() const { return _particleSystem.get(); }

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
  void OnParticleCollision(eng::GameObject* other);
  void OnParticleSystemStopped();
  void OnParticleTrigger();
  void OnParticleUpdateJobScheduled();

 private:
  eng::Ref<eng::ParticleSystem> _particleSystem;
  bool _triggered = false;
  bool _wasAlive = false;
};

}  // namespace Framework

// Turns its object with horizontal drags; the spin slows down after release.
class RotateByDrag : public eng::Component,
                     public eng::IBeginDragHandler,
                     public eng::IDragHandler,
                     public eng::IEndDragHandler {
  ENG_COMPONENT(RotateByDrag, "RotateByDrag")
 public:
  enum class Axis { X = 0, Y = 1, Z = 2 };
  Axis axis = Axis::Y;
  float rotationSpeed = 0;    // scene data
  float rotationDamping = 0;  // scene data
  eng::Vector3 rotationAxis;

  void OnBeginDrag(eng::PointerEventData& eventData) override;
  void OnDrag(eng::PointerEventData& eventData) override;
  void OnEndDrag(eng::PointerEventData& eventData) override;
  void Update() override;
  float velocity() const { return _rotationVelocity; }

 private:
  void Turn(float degrees);
  float _rotationVelocity = 0;
  bool _dragged = false;
};

// Lays its transforms out on a circle around the world origin.
class SpawnInCircle : public eng::Component {
  ENG_COMPONENT(SpawnInCircle, "SpawnInCircle")
 public:
  float radius = 1;
  std::vector<eng::Ref<eng::Transform>> tfList;  // scene data
  bool IsPassive() const override { return true; }
  void Spawn();
};
