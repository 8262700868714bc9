#pragma once
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"
#include "engine/physics/collider2d.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/pool/pool_manager.h"
#include "game/core/session/game_session.h"
#include "game/home/order/catalogue.h"
#include "game/making/edible_cup.h"
#include "game/making/frame/item_animator.h"
#include "game/making/jelly/box_trigger.h"

namespace Dalgona {

class ItemAnimator;

// The cutter of a print shape: tapped, it drops onto the candy and then presses it a little
// deeper with every tap.
class Presser : public PoolElement {
  ENG_COMPONENT(Presser, "Dalgona.Presser")
 public:
  static constexpr float kLandY = 0.075f;      // where the first tap drops it
  static constexpr float kPressStep = 0.005f;  // every later tap
  static constexpr float kSpeed = 3;           // units per second
  static constexpr float kFadeSeconds = 1;

  eng::Ref<eng::SpriteRenderer> _presserSr;
  eng::Ref<eng::Transform> _scaler;
  eng::Ref<eng::BoxCollider2D> _boxCollider;
  eng::Ref<Jelly::BoxTrigger> _boxTrigger;
  eng::Ref<eng::ParticleSystem> _fxSmash;
  int Id = 0;

  void OnEnable() override;
  void OnDisable() override;

  void OnInit(int id);
  Presser* SetLocalScale(float value);
  Presser* SetLocalPositionY(int value);
  Presser* SetEulerAngleZ(int angle);
  void EnableCollider(bool enable);
  void FadeOut();
  void SetPresserSprite(const eng::Sprite* sprite);
  // Back to its pool.
  void Hide();
  void ShowUp() {}
  void OnPressed();
};

// The candy piece on the plate, whose picture changes per eat phase.
class MoldDalgona : public PoolElement {
  ENG_COMPONENT(MoldDalgona, "Dalgona.MoldDalgona")
 public:
  eng::Ref<eng::SpriteRenderer> _dalgonaSr;
  eng::Ref<Making::ItemAnimator> _animator;

  void Awake() override;
  void SetDalgonaSprite(const eng::Sprite* sprite);
  eng::SpriteRenderer* DalgonaSr() const { return _dalgonaSr.get(); }
  void Hide();
};

struct CandyDataItem {
  int Id = 0;
  std::vector<const eng::Sprite*> Sprites;  // the eat phases, whole candy first
};

// The candy's eat phases per print shape.
class CandyAsset : public Games::Common::ItemAsset {
  ENG_TYPE_NAME("Dalgona.CandyAsset")
 public:
  std::vector<CandyDataItem> CandyList;
  // The pictures' count of the shape's entry, 1 when it has none.
  int GetMaxStep(int index) const;
  // Null when the shape has no entry.
  const std::vector<const eng::Sprite*>* GetEatPhaseSprites(int index) const;
  const CandyDataItem* GetCandy(int index) const;

  // "CandyList" of the dalgona catalogue file: [{"Id", "Sprites": [...]}]. Null (logged, with
  // the file and the field) when unreadable.
  static std::shared_ptr<CandyAsset> FromJsonText(
      std::string_view text, std::string_view origin = DalgonaAsset::kConfigFile);
  static std::shared_ptr<CandyAsset> LoadFile();
};

}  // namespace Dalgona

// The honeycomb candy on its plate. The dalgona steps pour it onto the plate and print a shape
// into it with a presser; the game then slides the plate under it and hands the cup to the
// session. In the live show a copy is eaten bite by bite (EdibleCup), its phases from CandyAsset.
class DalgonaCup : public EdibleCup, public IDalgonaCup {
  ENG_COMPONENT(DalgonaCup, "DalgonaCup")
 public:
  static constexpr float kEatingScale = 0.6f;
  static constexpr float kCleanDuration = 0.35f;

  DalgonaCup() = default;
  DalgonaCup(const DalgonaCup& o);

  // Scene-set references.
  eng::Ref<eng::Transform> _presserHolder, _dalgonaHolder, _bottleHolder, _stirHolder;
  eng::Ref<Dalgona::CandyAsset> _candyAsset;
  eng::Ref<Dalgona::MoldDalgona> _currentDalgona;

  eng::Signal<bool> OnEatDalgonaPiece;

  eng::Transform* PresserHolder() const { return _presserHolder.get(); }
  eng::Transform* DalgonaHolder() const { return _dalgonaHolder.get(); }
  eng::Transform* BottleHolder() const { return _bottleHolder.get(); }
  eng::Transform* StirHolder() const { return _stirHolder.get(); }
  Dalgona::Presser* Presser() const { return _currentPresser.get(); }
  Dalgona::MoldDalgona* Candy() const { return _currentDalgona.get(); }
  int PresserId() const { return _presserId; }

  // The previous presser goes back to its pool.
  void SetPresser(Dalgona::Presser* presser);
  // The plate slides to its origin.
  void CleanDalgona();

  // Eating mode (the live show), in this order.
  DalgonaCup* Register(Character::MotionStateMachine* characterMotion,
                       std::function<void()> onEatingCompleted);
  void InitDataEatingMode(int presserId, IBiteArbiter* manager);
  // The whole candy again at the container's origin, eating scale.
  void Refresh();

 protected:
  void ShowEatPhase(int phase) override;
  void ClearFood() override { ShowEatPhase(-1); }
  void EmitEatPiece(bool started) override { OnEatDalgonaPiece.Emit(started); }
  ESound BiteSound() const override { return ESound::eat_dalgona; }
  std::string_view CompletedLog() const override { return "OnEatingDalgonaCompleted"; }

 private:
  eng::Ref<Dalgona::Presser> _currentPresser;
  int _presserId = 0;
};
