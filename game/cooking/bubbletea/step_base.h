#pragma once
#include <functional>
#include <string>

#include "game/cooking/bubbletea/text_description.h"
#include "game/cooking/common/bubble_tea_asset.h"
#include "game/core/pool/pool_manager.h"
#include "game/home/common/tutorial_controller.h"
#include "game/home/order/catalogue.h"

namespace BubbleTeaGame {

class BubbleTeaController;
class BubbleTeaCup;
class ItemPanel;
class ScreenInGame;

// One step of the bubble tea game. The controller drives it: OnInit once at scene start, OnStart
// when it becomes current, OnUpdateStep for each choice applied, OnComplete when Next is pressed.
// The base fills the strip with the step's catalogue and shows it, shows Next on a choice and
// hides the strip on completion. Steps run their timed parts as routines of their own object, so
// these end with it. A concrete step's header includes the controller and the in-game screen,
// which copying a step needs complete.
class StepBase : public eng::Component {
 public:
  static constexpr std::string_view kTypeName = "BubbleTeaGame.StepBase";
  std::string_view TypeName() const override { return kTypeName; }

  // Scene data.
  LocalizedString DescriptionLocalized;
  // Taken in OnInit.
  eng::Ref<BubbleTeaController> Controller;
  eng::Ref<BubbleTeaGame::ScreenInGame> ScreenInGame;
  eng::Ref<BubbleTeaGame::BubbleTeaAsset> BubbleTeaAsset;
  eng::Ref<::TutorialController> TutorialController;

  virtual void OnInit(BubbleTeaController* controller);
  virtual void OnStart();
  virtual void OnUpdateStep(int itemID);
  virtual void OnComplete(std::function<void()> onCompleted);
  // The current step's catalogue name ("Cup", "Beverage", ...).
  virtual std::string GetStepName() const;

  // A pooled copy of the template under `parent`, at the origin, unrotated; its T or null.
  template <typename T>
  T* CreateItem(const eng::Transform* templ, eng::Transform* parent) {
    eng::Transform* t =
        PoolManager::Instance()->SpawnObject(templ, eng::Vector3{}, eng::Vector3{}, parent);
    if (!t) return nullptr;
    t->set_localPosition({});
    T* item = t->GetComponent<T>();
    if (!item)
      eng::Log::Error("{}: the template {} has no {}", TypeName(), t->gameObject()->name(),
                      eng::TypeNameOf<T>());
    return item;
  }

 protected:
  Games::Common::ItemAsset* Catalogue() const;
  // The template of that item of the current catalogue, or null (logged).
  const eng::Transform* ItemTemplate(int itemID) const;
  BubbleTeaGame::ItemPanel* Strip() const;
  BubbleTeaCup* Drink() const;
  // The tutorial hand on a point after a delay (silent once the tutorial is done).
  void Hint(EPointType point, float delay);
  void HideHint();
  // Reports the last applied item against the viewer's order.
  void CheckOrder();
  // The base completion, the hint hidden and the order checked.
  void StandardComplete(std::function<void()> onCompleted);
};

}  // namespace BubbleTeaGame
