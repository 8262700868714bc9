#pragma once
#include <functional>
#include <initializer_list>
#include <string>

#include "engine/core/signal.h"
#include "engine/render/camera.h"
#include "game/core/pool/pool_manager.h"
#include "game/home/common/countdown_timer.h"
#include "game/home/order/catalogue.h"
#include "game/home/order/in_game_mission.h"
#include "game/making/frame/making_game.h"
#include "game/making/frame/screen_in_game.h"

namespace Making {

// What the steps of both games share that does not depend on the game.
class StepCommon : public eng::Component {
 public:
  static constexpr int kNextVibrationMs = 50;
  static constexpr float kRayLength = 100;  // the tap ray

  // Some UI element is under the pointer.
  bool IsPointerOverUIObject() const;

 protected:
  // The pointer's world point through the main camera, z = 0.
  eng::Vector3 PointerWorld();
  // The template of catalogue item `id` in `catalogue`, or null (logged).
  eng::Transform* TemplateOf(const Games::Common::ItemAsset* catalogue, int id) const;

  // The hold-and-drag gesture of the making steps, one call per frame while the step takes
  // input: a press that does not start over the interface runs `press` and sets `isDown`; while
  // held it runs `drag`; the release of such a press clears `isDown` and runs `release`.
  template <typename Press, typename Drag, typename Release>
  void PollHoldAndDrag(bool& isOverUi, bool& isDown, Press&& press, Drag&& drag,
                       Release&& release) {
    if (PointerDown()) {
      isOverUi = IsPointerOverUIObject();
      if (!isOverUi) {
        press();
        isDown = true;
      }
    } else if (PointerHeld() && !isOverUi && isDown) {
      drag();
    } else if (PointerUp() && !isOverUi) {
      isDown = false;
      release();
    }
  }
  // One held frame of a hold step: `held` grows by the frame time and the bar follows
  // held / target; true once the target is reached, when the bar is hidden.
  bool HoldFrame(Making::ProgressBar* bar, float& held, float target);
  // The tap scheme, for a step that takes taps now: on the frame the pointer goes down outside
  // the interface, `hands` are hidden and a ray is cast at the pointer; when it meets a tappable
  // object, that object's press runs, `click` plays and `timer` restarts (7 s): true then.
  bool Tap(std::initializer_list<eng::GameObject*> hands, Games::CountdownTimer* timer);
  static bool PointerDown();
  static bool PointerHeld();
  static bool PointerUp();
  // Moves `t` toward `target` by the fraction clamp(dt x speed, 0, 1) of the distance left.
  static void MoveToward(eng::Transform* t, eng::Vector3 target, float speed);
  static eng::Transform* SpawnUnder(eng::Transform* templ, eng::Transform* parent);

 private:
  eng::Ref<eng::Camera> _camera;
};

// Base of a making game's steps (G describes the game, making_game.h). The base start marks the
// step's dot, listens to Next, fills the item strip with the catalogue at the step's list
// position and shows it; the base completion marks the dot done, stops listening and runs its
// continuation once the strip has hidden. A step ends itself by calling the controller's
// NextStep.
template <typename G>
class StepBaseT : public StepCommon {
 public:
  using ControllerType = typename G::Controller;
  using CupType = typename G::Cup;
  using AssetType = typename G::Asset;
  using ScreenType = typename G::ScreenInGame;

  eng::Ref<ControllerType> Controller;
  eng::Ref<AssetType> Asset;
  eng::Ref<ScreenType> ScreenInGame;
  eng::Ref<::InGameMission> InGameMission;
  int ItemId = 0;

  virtual void PlayTutorial() {}
  virtual void OnInit(ControllerType* controller);
  // The step's position in the controller's list: the catalogue and unlock index of its strip.
  virtual int GetIndexDataStep();
  virtual void OnStart();
  // Logs the press and vibrates 50 ms; every override calls it first.
  virtual void OnNextButtonClickedHandler();
  virtual void OnUpdateStep(int /*itemID*/) {}
  virtual void OnComplete(std::function<void()> onCompleted);
  virtual std::string GetStepName() { return {}; }

  // Spawns the template's copy from its pool under `parent`, at its origin, unrotated.
  template <typename T>
  T* CreateItem(eng::Transform* templ, eng::Transform* parent) {
    eng::Transform* t = SpawnUnder(templ, parent);
    return t ? t->GetComponent<T>() : nullptr;
  }

 protected:
  void ListenToNext();
  void StopListeningToNext();
  // The strip's choices go to `onSelected` until stopped.
  void ListenToSelection(std::function<void(int)> onSelected);
  void StopListeningToSelection();
  void SetActiveNext(bool active);
  // Fills the strip with the catalogue's items and slides it in.
  void ShowStrip(const Games::Common::ItemAsset* catalogue);
  void SetDot(int status);
  void Report(const char* orderName);
  CupType* Cup() const;
  // The screen's bar, or null.
  Making::ProgressBar* Bar() const;

 private:
  eng::Connection _nextConnection;
  eng::Connection _selectionConnection;
};

}  // namespace Making
