#pragma once
#include <functional>

#include "engine/async/routine.h"
#include "engine/tween/tween.h"
#include "game/cooking/burger/item_panel.h"
#include "game/cooking/burger/sauce.h"

namespace Games::Common {
class ItemAsset;
}

namespace BurgerGame {

class BurgerController;

// One step of the burger: its strip shows the step's catalogue, a pick drops the item onto the
// step's point on the burger (replacing the step's previous item), Next hides the strip.
class StepBase : public eng::Component {
 public:
  static constexpr std::string_view kTypeName = "BurgerGame.StepBase";
  std::string_view TypeName() const override { return kTypeName; }

  // Scene data: where the step's item lands, in the burger holder's coordinates.
  eng::Ref<eng::Transform> Point;

  eng::Ref<eng::Transform> CurrentItem;
  BurgerController* Controller = nullptr;  // the scene's, which outlives its steps
  eng::Ref<ItemPanel> ItemPanelRef;
  eng::Sequence ItemSequence;
  eng::Vector3 InitialScale{1, 1, 1};

  void Awake() override;

  virtual void OnInit(BurgerController* controller);
  virtual void OnStart();
  virtual void OnUpdateStep(int itemID);
  virtual void OnComplete(std::function<void()> onCompleted);
  virtual eng::Transform* CreateNewItem(int itemID);
  virtual eng::Transform* CreateItem(const eng::Transform* templ, eng::Transform* parent);
  virtual void SetupItem(eng::Transform* item);

  // This step's place in the step list, and so its catalogue index.
  int StepIndex() const { return _stepIndex; }
  bool IsCurrent() const;
  const Games::Common::ItemAsset* Catalogue() const;

 protected:
  void ShowNext(bool active);
  int _stepIndex = -1;
};

// Places the strip's first bun by itself 1.2 s after the step starts.
class StepBottomBun : public StepBase {
  ENG_COMPONENT(StepBottomBun, "BurgerGame.StepBottomBun")
 public:
  static constexpr float kAutoPlaceDelay = 1.2f;
  void OnStart() override;
};

class StepMeat : public StepBase {
  ENG_COMPONENT(StepMeat, "BurgerGame.StepMeat")
};
class StepCheese : public StepBase {
  ENG_COMPONENT(StepCheese, "BurgerGame.StepCheese")
};
class StepVegetable : public StepBase {
  ENG_COMPONENT(StepVegetable, "BurgerGame.StepVegetable")
};
class StepTopBun : public StepBase {
  ENG_COMPONENT(StepTopBun, "BurgerGame.StepTopBun")
};

// The decoration slides in from the right, tilted, while it falls.
class StepDecor : public StepBase {
  ENG_COMPONENT(StepDecor, "BurgerGame.StepDecor")
 public:
  void SetupItem(eng::Transform* item) override;
};

// The sauce is no item: the bottle squeezes with the chosen sauce's skin; Next shows when the
// squeeze has played.
class StepSauce : public StepBase {
  ENG_COMPONENT(StepSauce, "BurgerGame.StepSauce")
 public:
  eng::Ref<Sauce> _sauce;  // scene data

  void Awake() override;
  void OnInit(BurgerController* controller) override;
  void OnStart() override;
  void OnUpdateStep(int itemID) override;
  void OnComplete(std::function<void()> onCompleted) override;  // the bottle goes with its step
  void SetupItem(eng::Transform* /*item*/) override {}
  void OnSauceAnimationComplete();

 private:
  bool _squeezed = false;  // the bottle's own start-up play is no squeeze
};

}  // namespace BurgerGame
