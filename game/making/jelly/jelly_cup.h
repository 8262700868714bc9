#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/character/motion_state_machine.h"
#include "game/core/session/game_session.h"
#include "game/home/order/catalogue.h"
#include "game/making/bite_arbiter.h"
#include "game/making/edible_cup.h"
#include "game/making/jelly/props/blink_bottle.h"
#include "game/making/jelly/props/liquid_bottle.h"
#include "game/making/jelly/props/mold.h"
#include "game/making/jelly/props/mold_jelly.h"
#include "game/making/jelly/props/topping.h"

// The jelly on its plate. The making game's steps place a mold, a flavour bottle, the jelly, a
// topping and a glitter bottle on it; the game then strips the making props and hands the cup to
// the session. In the live show a copy is eaten bite by bite (EdibleCup); the topping goes with
// the second bite and the glitter with the first.
// A copy (Instantiate) keeps the scene-set references, remapped into the copy, and starts with
// the default runtime state.
class JellyCup : public EdibleCup, public IJellyCup {
  ENG_COMPONENT(JellyCup, "JellyCup")
 public:
  static constexpr float kEatingScale = 0.45f;
  static constexpr float kCleanDuration = 0.35f;

  JellyCup() = default;
  JellyCup(const JellyCup& o);

  // Scene-set references.
  eng::Ref<eng::Transform> _moldHolder, _liquidHolder, _jellyHolder, _blinkHolder;
  eng::Ref<Jelly::LiquidMoldAsset> _liquidMoldAsset;

  // True when a bite starts, false when it ends.
  eng::Signal<bool> OnEatJellyPiece;

  eng::Transform* MoldHolder() const { return _moldHolder.get(); }
  eng::Transform* LiquidHolder() const { return _liquidHolder.get(); }
  eng::Transform* JellyHolder() const { return _jellyHolder.get(); }
  eng::Transform* BlinkHolder() const { return _blinkHolder.get(); }
  Jelly::Mold* Mold() const { return _currentMold.get(); }
  Jelly::LiquidBottle* LiquidBottle() const { return _currentLiquidBottle.get(); }
  Jelly::MoldJelly* Jelly() const { return _currentJelly.get(); }
  Jelly::Topping* Topping() const { return _currentTopping.get(); }
  Jelly::BlinkBottle* BlinkBottle() const { return _currentBlinkBottle.get(); }
  int MoldId() const { return _moldId; }
  Jelly::EntityColor JellyColor() const { return _jellyColor; }

  // Building (the making game). Each placement returns the previous prop of its kind to its pool.
  void SetMold(Jelly::Mold* mold);
  void SetLiquidBottle(Jelly::LiquidBottle* bottle);
  void SetMoldJelly(Jelly::MoldJelly* jelly);
  void SetTopping(Jelly::Topping* topping);
  // None only removes the current bottle.
  void SetBlinkBottle(Jelly::BlinkBottle* bottle);
  // Destroys the mold, liquid and glitter holders; the plate slides to its origin.
  void CleanJelly();

  // Eating mode (the live show), in this order.
  JellyCup* Register(Character::MotionStateMachine* characterMotion,
                     std::function<void()> onEatingCompleted);
  void InitDataEatingMode(int moldId, Jelly::EntityColor jellyColor, IBiteArbiter* manager);
  // Whole again (phase picture 0, topping, glitter) at the container's origin, eating scale; the
  // eat phase, IsCompleted, eating and the collider stay as they are.
  void Refresh();

 protected:
  void ShowEatPhase(int phase) override;
  void ClearFood() override;
  void EmitEatPiece(bool started) override { OnEatJellyPiece.Emit(started); }
  ESound BiteSound() const override { return ESound::jelly_eat_jelly; }
  std::string_view CompletedLog() const override { return "OnEatingJellyCompleted"; }

 private:
  void ReturnToPool(PoolElement* prop);
  void SetJellyPicture(int phase);

  eng::Ref<Jelly::Mold> _currentMold;
  eng::Ref<Jelly::LiquidBottle> _currentLiquidBottle;
  eng::Ref<Jelly::MoldJelly> _currentJelly;
  eng::Ref<Jelly::Topping> _currentTopping;
  eng::Ref<Jelly::BlinkBottle> _currentBlinkBottle;
  int _moldId = 0;
  Jelly::EntityColor _jellyColor = Jelly::EntityColor::apple;
};
