/*
 * Tracks the props placed on a jelly while it is made, then changes its picture as it is eaten.
 * The mold and bottle setters also record the id and colour of the choice. For eating, Register
 * finds the jelly and topping among the children, and InitDataEatingMode passes the phase count
 * and pictures to the EdibleCup base. ShowEatPhase and ClearFood then act on the jelly that
 * Register found.
 */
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

// Copies the scene-set references and nothing else of this class: current props, mold id, colour
// and the bite signal start at their defaults. A new scene-set field has to be added here, or
// copies will lack it.
JellyCup::JellyCup(const JellyCup& o)
    : EdibleCup(o),
      _moldHolder(o._moldHolder),
      _liquidHolder(o._liquidHolder),
      _jellyHolder(o._jellyHolder),
      _blinkHolder(o._blinkHolder),
      _liquidMoldAsset(o._liquidMoldAsset) {}

// ---- building ----

void JellyCup::ReturnToPool(PoolElement* prop) {
  if (prop) prop->DespawnSelf();
}

void JellyCup::SetMold(Jelly::Mold* mold) {
  // The old prop is pooled only when it differs from the new one; placing the same mold again
  // would otherwise despawn the one about to be shown. Null empties the slot but leaves _moldId at
  // its last value.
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

// Only stores the reference: unlike the other setters it neither pools the previous jelly nor
// plays a pop-in, which MoldJelly::ShowAndDrop does itself.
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
  // Props still parented under these holders are destroyed with them. _jellyHolder is not in the
  // list, so the jelly stays.
  for (eng::Transform* holder : {_moldHolder.get(), _liquidHolder.get(), _blinkHolder.get()})
    if (holder) eng::Object::Destroy(holder->gameObject());
  if (eng::Transform* plate = _plate.get()) eng::DOLocalMove(plate, {}, kCleanDuration);
}

// ---- eating mode ----

JellyCup* JellyCup::Register(Character::MotionStateMachine* characterMotion,
                             std::function<void()> onEatingCompleted) {
  RegisterEater(characterMotion, std::move(onEatingCompleted));
  // A copy starts with empty prop references, so the jelly and topping are looked up again in its
  // own children.
  _currentJelly = gameObject()->GetComponentInChildren<Jelly::MoldJelly>(true);
  _currentTopping = gameObject()->GetComponentInChildren<Jelly::Topping>(true);
  return this;
}

void JellyCup::InitDataEatingMode(int moldId, Jelly::EntityColor jellyColor,
                                  IBiteArbiter* manager) {
  _moldId = moldId;
  _jellyColor = jellyColor;
  int maxEatStep = _liquidMoldAsset->GetMaxStep(moldId, jellyColor);
  if (maxEatStep < 1) {
    // A configuration error (no pictures): the cup is eaten in one bite rather than never.
    eng::Log::Error("JellyCup: no eat phases for mold {} colour {}; one bite", moldId,
                    static_cast<int>(jellyColor));
    maxEatStep = 1;
  }
  SetEatPhases(maxEatStep, _liquidMoldAsset->GetJellyDataSprites(moldId, jellyColor), manager);
}

void JellyCup::SetJellyPicture(int phase) {
  Jelly::MoldJelly* jelly = _currentJelly.get();
  if (!jelly) return;
  jelly->SetJellySprite(PhaseSprite(phase));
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

// ---- a bite ----

void JellyCup::ShowEatPhase(int phase) {
  SetJellyPicture(phase);
  if (Jelly::MoldJelly* jelly = _currentJelly.get()) {
    // Phase 0 shows topping and glitter, phase 1 only the topping, and from phase 2 on both are
    // gone.
    jelly->SetEnableToppingHolder(phase < 2);
    SpriteRendererExtension::SetAlpha(jelly->BlinkSr(), phase == 0 ? 1.0f : 0.0f);
  }
}

void JellyCup::ClearFood() {
  if (Jelly::MoldJelly* jelly = _currentJelly.get()) jelly->SetJellySprite(nullptr);
}
