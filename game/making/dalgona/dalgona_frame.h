#pragma once
// The dalgona game's classes of the making frame: each has the name the UI manager and the scene
// data know it by, and the dalgona record, cells and music.
#include "game/making/dalgona/dalgona_cup.h"
#include "game/making/dalgona/dalgona_game.h"
#include "game/making/dalgona/props.h"
#include "game/making/frame/controller.h"
#include "game/making/frame/item_animator.h"
#include "game/making/frame/screen_completed.h"
#include "game/making/frame/step_base.h"
#include "game/making/jelly/progress.h"

namespace Dalgona {

using Status = Making::Status;

class ProgressItem : public Making::ProgressItem {
  ENG_COMPONENT(ProgressItem, "Dalgona.ProgressItem")
};
class ProgressStep : public Making::ProgressStep {
  ENG_COMPONENT(ProgressStep, "Dalgona.ProgressStep")
};
// The jelly bar, under its own name.
class ProgressBar : public Jelly::ProgressBar {
  ENG_COMPONENT(ProgressBar, "Dalgona.ProgressBar")
};
class MissionPopup : public Making::MissionPopup {
  ENG_COMPONENT(MissionPopup, "Dalgona.MissionPopup")
};
class ItemAnimator : public Making::ItemAnimator {
  ENG_COMPONENT(ItemAnimator, "Dalgona.ItemAnimator")
};

// The dalgona game's strip: "Dalgona.DalgonaData" and the DalgonaItemUI cells.
class ItemPanel : public Making::ItemPanel {
  ENG_COMPONENT(ItemPanel, "Dalgona.ItemPanel")
 public:
  FoodUnlockData* Record() const override;
  int UnlockIndex() const override;
  PoolType CellPool() const override { return PoolType::DalgonaItemUI; }
};

class ScreenInGame : public Making::ScreenInGame {
  ENG_COMPONENT(ScreenInGame, "Dalgona.ScreenInGame")
 public:
  EMusic Music() const override { return EMusic::bgm_dalgona; }
  float MusicVolume() const override { return 0.6f; }
};

class ScreenCompleted : public Making::ScreenCompleted {
  ENG_COMPONENT(ScreenCompleted, "Dalgona.ScreenCompleted")
};

// Base of the dalgona game's steps.
class StepBase : public Making::StepBaseT<DalgonaGame> {
 public:
  static constexpr std::string_view kTypeName = "Dalgona.StepBase";
  std::string_view TypeName() const override { return kTypeName; }
};

}  // namespace Dalgona

extern template class Making::StepBaseT<DalgonaGame>;

// The dalgona game's scene controller and step machine (the making frame's), with the stove.
class DalgonaController : public Making::ControllerT<DalgonaGame> {
  ENG_COMPONENT(DalgonaController, "DalgonaController")
 public:
  eng::Ref<StoveMachineController> _stoveMachineController;

  ::DalgonaCup* DalgonaCup() const { return Food(); }
  StoveMachineController* Stove() const { return _stoveMachineController.get(); }
};

extern template class Making::ControllerT<DalgonaGame>;
