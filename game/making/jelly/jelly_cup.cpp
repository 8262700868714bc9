#include "game/making/jelly/jelly_cup.h"

#include "engine/input/input.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/config/game_config.h"
#include "game/framework/extensions.h"
#include "game/framework/framework_utility.h"

using Framework::AudioHelper;
using Framework::SpriteRendererExtension;

JellyCup::JellyCup(const JellyCup& o)
    : eng::Component(o),
      _moldHolder(o._moldHolder),
      _liquidHolder(o._liquidHolder),
      _plate(o._plate),
      _jellyHolder(o._jellyHolder),
      _blinkHolder(o._blinkHolder),
      _boxCollider2D(o._boxCollider2D),
      _liquidMoldAsset(o._liquidMoldAsset) {}

eng::SpriteRenderer* JellyCup::PlateSr() const {
  return _plate ? _plate->GetComponent<eng::SpriteRenderer>() : nullptr;
}

// ---- building ----

void JellyCup::ReturnToPool(PoolElement* prop) {
  if (prop) prop->DespawnSelf();
}

void JellyCup::SetMold(Jelly::Mold* mold) {
  if (_currentMold.get() != mold) ReturnToPool(_currentMold.get());
  _currentMold = mold;
  if (!mold) return;
  mold->ShowUp();
  _moldId = mold->Id;
}

void JellyCup::SetLiquidBottle(Jelly::LiquidBottle* bottle) {
  if (_currentLiquidBottle.get() != bottle) ReturnToPool(_currentLiquidBottle.get());
  _currentLiquidBottle = bottle;
  if (!bottle) return;
  bottle->ShowUp();
  _jellyColor = bottle->Color();
}

void JellyCup::SetMoldJelly(Jelly::MoldJelly* jelly) { _currentJelly = jelly; }

void JellyCup::SetTopping(Jelly::Topping* topping) {
  if (_currentTopping.get() != topping) ReturnToPool(_currentTopping.get());
  _currentTopping = topping;
  if (topping) topping->ShowUp();
}

void JellyCup::SetBlinkBottle(Jelly::BlinkBottle* bottle) {
  if (_currentBlinkBottle.get() != bottle) ReturnToPool(_currentBlinkBottle.get());
  _currentBlinkBottle = bottle;
  if (bottle) bottle->ShowUp();
}

void JellyCup::CleanJelly() {
  for (eng::Transform* holder : {_moldHolder.get(), _liquidHolder.get(), _blinkHolder.get()})
    if (holder) eng::Object::Destroy(holder->gameObject());
  if (eng::Transform* plate = _plate.get()) eng::DOLocalMove(plate, {}, kCleanDuration);
}

void JellyCup::SetLayerRecursively(std::string_view layerName) {
  int layer = eng::Engine::Current().NameToLayer(layerName);
  if (layer < 0) return;
  Framework::GameObjectExtension::SetLayerRecursively(gameObject(), layer);
}

// ---- eating mode ----

JellyCup* JellyCup::Register(Character::MotionStateMachine* characterMotion,
                             std::function<void()> onEatingCompleted) {
  _characterMotion = characterMotion;
  _onEatingCompleted = std::move(onEatingCompleted);
  _canEat = true;
  SpriteRendererExtension::SetAlpha(PlateSr(), 0);
  _currentJelly = gameObject()->GetComponentInChildren<Jelly::MoldJelly>(true);
  _currentTopping = gameObject()->GetComponentInChildren<Jelly::Topping>(true);
  return this;
}

void JellyCup::SetActivePlate(bool active) {
  if (eng::Transform* plate = _plate.get()) plate->gameObject()->SetActive(active);
}

void JellyCup::EnableCollider(bool enable) {
  if (eng::BoxCollider2D* c = _boxCollider2D.get()) c->set_enabled(enable);
}

void JellyCup::InitDataEatingMode(int moldId, Jelly::EntityColor jellyColor,
                                  IBiteArbiter* manager) {
  IsCompleted = false;
  _moldId = moldId;
  _jellyColor = jellyColor;
  _maxEatStep = _liquidMoldAsset->GetMaxStep(moldId, jellyColor);
  _eatPhaseSprites = _liquidMoldAsset->GetJellyDataSprites(moldId, jellyColor);
  if (_maxEatStep < 1) {
    // A configuration error (no pictures): the cup is eaten in one bite rather than never.
    eng::Log::Error("JellyCup: no eat phases for mold {} colour {}; one bite", moldId,
                    static_cast<int>(jellyColor));
    _maxEatStep = 1;
  }
  _livestreamGameManager = manager;
  _managerLife = dynamic_cast<eng::Object*>(manager);
  _managerTracked = static_cast<bool>(_managerLife);
}

IBiteArbiter* JellyCup::Arbiter() const {
  return _managerTracked && !_managerLife ? nullptr : _livestreamGameManager;
}

void JellyCup::SetJellyPicture(int phase) {
  Jelly::MoldJelly* jelly = _currentJelly.get();
  if (!jelly) return;
  jelly->SetJellySprite(phase >= 0 && phase < static_cast<int>(_eatPhaseSprites.size())
                            ? _eatPhaseSprites[static_cast<size_t>(phase)]
                            : nullptr);
}

void JellyCup::Refresh() {
  SetJellyPicture(0);
  if (Jelly::MoldJelly* jelly = _currentJelly.get()) {
    jelly->SetEnableToppingHolder(true);
    SpriteRendererExtension::SetAlpha(jelly->BlinkSr(), 1);
  }
  transform()->set_localPosition({});
  transform()->set_localScale({kEatingScale, kEatingScale, kEatingScale});
}

// ---- the drag ----

eng::Vector3 JellyCup::PointerWorld() {
  if (!_cameraMain) _cameraMain = eng::Camera::main();
  eng::Vector3 p = _cameraMain->ScreenToWorldPoint(eng::Input::Get().mousePosition());
  p.z = 0;
  return p;
}

void JellyCup::OnMouseDownHandle() {
  _offsetDrag = transform()->position() - PointerWorld();
  Character::MotionStateMachine* motion = _characterMotion.get();
  if (motion && !motion->IsEating()) motion->ChangeState(motion->WaitState, true);
}

void JellyCup::OnMouseDragHandle(eng::Vector3 targetPosition) {
  _isDragging = true;
  eng::Vector3 p = PointerWorld() + _offsetDrag;
  transform()->set_position(p);
  float d = eng::Vector3::Distance(targetPosition, p);
  IBiteArbiter* arbiter = Arbiter();
  if (d < Games::GameConfig::MinDistanceBurgerToMouth && _canEat && arbiter &&
      !arbiter->GetIsEating()) {
    arbiter->SetIsEating(true);
    OnEatJellyPiece.Emit(true);
    EatingJelly();
  }
}

void JellyCup::OnMouseUpHandle() {
  _isDragging = false;
  transform()->set_localPosition({});
  AudioHelper::StopSound(ESound::eating);
  Character::MotionStateMachine* motion = _characterMotion.get();
  if (motion && !motion->IsEating()) motion->ChangeState(motion->IdleState, true);
}

// ---- a bite ----

void JellyCup::EatingJelly() {
  if (!_canEat) return;
  _canEat = false;
  UpdateAsset();
  Character::MotionStateMachine* motion = _characterMotion.get();
  if (!motion) {
    OnBiteEnd();
    _canEat = true;
    return;
  }
  eng::Ref<JellyCup> self = this;
  motion->ChangeState(
      motion->EatDalgonaState, false, [] { AudioHelper::PlaySound(ESound::jelly_eat_jelly); },
      [self] {
        JellyCup* cup = self.get();
        Character::MotionStateMachine* m = cup ? cup->_characterMotion.get() : nullptr;
        if (!m) return;
        m->ChangeState(
            cup->_isDragging ? static_cast<Character::IState&>(m->WaitState)
                             : static_cast<Character::IState&>(m->IdleState),
            true,
            [self] {
              JellyCup* c = self.get();
              if (!c) return;
              c->OnBiteEnd();
              c->_canEat = true;
            },
            nullptr);
      });
}

void JellyCup::UpdateAsset() {
  ++_currentEatPhase;
  if (_currentEatPhase < _maxEatStep) {
    SetJellyPicture(_currentEatPhase);
    if (Jelly::MoldJelly* jelly = _currentJelly.get()) {
      jelly->SetEnableToppingHolder(_currentEatPhase < 2);
      SpriteRendererExtension::SetAlpha(jelly->BlinkSr(), _currentEatPhase == 0 ? 1.0f : 0.0f);
    }
    return;
  }
  if (IBiteArbiter* arbiter = Arbiter()) arbiter->SetIsHitItem(false);
  IsCompleted = true;
  EnableCollider(false);
  if (Jelly::MoldJelly* jelly = _currentJelly.get()) jelly->SetJellySprite(nullptr);
}

void JellyCup::OnBiteEnd() {
  if (IBiteArbiter* arbiter = Arbiter()) arbiter->SetIsEating(false);
  if (_currentEatPhase >= _maxEatStep) OnEatingJellyCompleted();
  OnEatJellyPiece.Emit(false);
}

void JellyCup::OnEatingJellyCompleted() {
  eng::Log::Error("OnEatingJellyCompleted");
  if (_onEatingCompleted) _onEatingCompleted();
  _canEat = false;
  AudioHelper::StopSound(ESound::eating);
  Character::MotionStateMachine* motion = _characterMotion.get();
  if (!motion) return;
  eng::Ref<Character::MotionStateMachine> m = motion;
  motion->ChangeState(motion->HappyState, false, nullptr, [m] {
    eng::Log::Error("OnEatingJellyCompleted 0");
    if (Character::MotionStateMachine* mm = m.get()) mm->ChangeState(mm->IdleState, true);
  });
}
