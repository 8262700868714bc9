/*
 * Lets the player drag a cup to a character's mouth and eat it bite by bite. RegisterEater
 * supplies the character and SetEatPhases the pictures and the arbiter, and both must come before
 * a drag can lead to a bite. A drag close to the mouth starts Eating, which changes the picture,
 * plays the bite and then settles the character before another bite is allowed. _canEat guards
 * this cup, while the arbiter's eating flag is shared with whoever else uses it.
 */
#include "game/making/edible_cup.h"

#include "engine/input/input.h"
#include "game/core/character/bite.h"
#include "game/core/config/game_config.h"
#include "game/framework/extensions.h"

using Framework::AudioHelper;

eng::SpriteRenderer* EdibleCup::PlateSr() const {
  return _plate ? _plate->GetComponent<eng::SpriteRenderer>() : nullptr;
}

void EdibleCup::SetActivePlate(bool active) {
  if (eng::Transform* plate = _plate.get()) plate->gameObject()->SetActive(active);
}

void EdibleCup::EnableCollider(bool enable) {
  if (eng::BoxCollider2D* c = _boxCollider2D.get()) c->set_enabled(enable);
}

void EdibleCup::SetLayerRecursively(std::string_view layerName) {
  int layer = eng::Engine::Current().NameToLayer(layerName);
  // An unknown layer name leaves the layers as they are.
  if (layer < 0) return;
  Framework::GameObjectExtension::SetLayerRecursively(gameObject(), layer);
}

void EdibleCup::RegisterEater(Character::MotionStateMachine* characterMotion,
                              std::function<void()> onEatingCompleted) {
  _characterMotion = characterMotion;
  _onEatingCompleted = std::move(onEatingCompleted);
  _canEat = true;
  // The plate is made transparent and not switched off, so its object stays active.
  Framework::SpriteRendererExtension::SetAlpha(PlateSr(), 0);
}

void EdibleCup::SetEatPhases(int maxEatStep, std::vector<const eng::Sprite*> sprites,
                             IBiteArbiter* manager) {
  IsCompleted = false;
  _maxEatStep = maxEatStep;
  _eatPhaseSprites = std::move(sprites);
  _livestreamGameManager = manager;
  // The arbiter is a plain interface, so its lifetime can be followed only if it is an engine
  // object too. _managerTracked records that now, because later an empty reference alone could
  // mean either "never an engine object" or "destroyed since".
  _managerLife = dynamic_cast<eng::Object*>(manager);
  _managerTracked = static_cast<bool>(_managerLife);
}

const eng::Sprite* EdibleCup::PhaseSprite(int phase) const {
  return phase >= 0 && phase < static_cast<int>(_eatPhaseSprites.size())
             ? _eatPhaseSprites[static_cast<size_t>(phase)]
             : nullptr;
}

IBiteArbiter* EdibleCup::Arbiter() const {
  // A tracked arbiter that has been destroyed reads as null; an untracked one is returned as
  // given, and its owner must keep it alive while the cup uses it.
  return _managerTracked && !_managerLife ? nullptr : _livestreamGameManager;
}

// ---- the drag ----

eng::Vector3 EdibleCup::PointerWorld() {
  if (!_cameraMain) _cameraMain = eng::Camera::main();
  eng::Vector3 p = _cameraMain->ScreenToWorldPoint(eng::Input::Get().mousePosition());
  p.z = 0;
  return p;
}

void EdibleCup::OnMouseDownHandle() {
  // Cup minus pointer, so adding it back in the drag keeps the cup under the same grip point.
  _offsetDrag = transform()->position() - PointerWorld();
  Character::Bite::Await(_characterMotion.get());
}

void EdibleCup::OnMouseDragHandle(eng::Vector3 targetPosition) {
  _isDragging = true;
  eng::Vector3 p = PointerWorld() + _offsetDrag;
  transform()->set_position(p);
  float d = eng::Vector3::Distance(targetPosition, p);
  IBiteArbiter* arbiter = Arbiter();
  // Checked on each drag, so a cup held at the mouth goes on to the next bite once the last has
  // ended. Without an arbiter no bite starts.
  if (d < Games::GameConfig::MinDistanceBurgerToMouth && _canEat && arbiter &&
      !arbiter->GetIsEating()) {
    // Claimed before the bite starts, so another drag that asks the same arbiter is refused.
    arbiter->SetIsEating(true);
    EmitEatPiece(true);
    Eating();
  }
}

void EdibleCup::OnMouseUpHandle() {
  _isDragging = false;
  // The cup snaps back to its parent's origin when let go.
  transform()->set_localPosition({});
  Character::Bite::LetGo(_characterMotion.get());
}

// ---- a bite ----

void EdibleCup::Eating() {
  if (!_canEat) return;
  _canEat = false;
  // The picture changes as the bite begins, not when its motion ends.
  UpdateAsset();
  eng::Ref<EdibleCup> self = this;
  Character::Bite::Take(_characterMotion.get(), BiteSound(), [self] {
    EdibleCup* cup = self.get();
    if (!cup) return;
    // _isDragging is read when the bite ends, so the character settles according to whether the
    // cup is still held then.
    Character::Bite::Settle(cup->_characterMotion.get(), cup->_isDragging, [self] {
      EdibleCup* c = self.get();
      if (!c) return;
      c->OnBiteEnd();
      c->_canEat = true;
    });
  });
}

void EdibleCup::UpdateAsset() {
  ++_currentEatPhase;
  // With _maxEatStep at 3, counts 1 and 2 show a bitten picture and count 3 finishes the cup.
  if (_currentEatPhase < _maxEatStep) {
    ShowEatPhase(_currentEatPhase);
    return;
  }
  if (IBiteArbiter* arbiter = Arbiter()) arbiter->SetIsHitItem(false);
  IsCompleted = true;
  // The cup can't be picked up again, though the last bite's motion is still to play.
  EnableCollider(false);
  ClearFood();
}

void EdibleCup::OnBiteEnd() {
  // Freed first, so the completion callback already finds the arbiter ready for another bite.
  if (IBiteArbiter* arbiter = Arbiter()) arbiter->SetIsEating(false);
  if (_currentEatPhase >= _maxEatStep) OnEatingCompleted();
  EmitEatPiece(false);
}

void EdibleCup::OnEatingCompleted() {
  eng::Log::Error("{}", CompletedLog());
  if (_onEatingCompleted) _onEatingCompleted();
  _canEat = false;
  AudioHelper::StopSound(ESound::eating);
  // The text is built now and captured by value, so the late callback doesn't need the cup to
  // exist.
  std::string done = std::string(CompletedLog()) + " 0";
  Character::Bite::HappyEnding(_characterMotion.get(), [done] { eng::Log::Error("{}", done); });
}
