#pragma once
#include <functional>
#include <vector>

#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween.h"
#include "game/cooking/bubbletea/cup.h"
#include "game/cooking/bubbletea/cup_parts.h"
#include "game/core/session/game_session.h"

namespace BubbleTeaGame {

// The drink the bubble tea game builds: the parts the steps chose (cup, bubbles, topping, lid,
// straw, label; each may be missing), and at completion a still picture on the "UI" layer that
// survives scene loads. In the live show's first game it is dragged to the mouth: the tea drains
// over 6 s of accumulated contact of the straw's tip with the mouth and the bubbles leave, one at
// a time, within the first 3 s. The drinking flag starts set, so the first drag frame outside
// the mouth's reach reports a pause.
// Its drag (IDraggable) and drinking calls are the session's IBubbleTeaCup contract.
class BubbleTeaCup : public eng::Component, public IBubbleTeaCup {
  ENG_COMPONENT(BubbleTeaCup, "BubbleTeaGame.BubbleTeaCup")
 public:
  static constexpr float kRefillHeight = 9;  // Refresh's fixed tea height
  static constexpr float kCompleteScale = 0.65f;
  static constexpr float kCompleteY = -0.5f;
  static constexpr float kCompleteTilt = -15;
  static constexpr float kBobHeight = 0.5f;

  using Callback = std::function<void()>;

  // Scene data.
  eng::Ref<eng::Collider2D> _collider;  // what the live show's ray cast hits; off while built
  eng::Ref<eng::SortingGroup> _sortingGroup;

  BubbleTeaCup() = default;
  BubbleTeaCup(const BubbleTeaCup& o);

  Cup* CurrentCup() const { return _currentCup.get(); }
  Lid* CurrentLid() const { return _currentLid.get(); }
  Topping* CurrentTopping() const { return _currentTopping.get(); }
  Straw* CurrentStraw() const { return _currentStraw.get(); }
  Label* CurrentLabel() const { return _currentLabel.get(); }
  const std::vector<eng::Ref<Bubble>>& Bubbles() const { return _bubbleList; }
  void SetCup(Cup* cup) { _currentCup = cup; }
  void SetLid(Lid* lid) { _currentLid = lid; }
  void SetTopping(Topping* topping) { _currentTopping = topping; }
  void SetLabel(Label* label) { _currentLabel = label; }
  // Also stops the straw's tweens and puts it upright.
  void SetStraw(Straw* straw);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;

  // Drinking (the live show).
  BubbleTeaCup* RegisterDrink(Callback onResumeDrink, Callback onPauseDrink,
                              Callback onCompleted) override;
  BubbleTeaCup* SetEnableCollider(bool enable) override;
  // Full again at once; then as a release.
  void Refresh() override;
  void OnMouseDownHandle() override;
  void OnMouseUpHandle() override;
  void OnMouseDragHandle(eng::Vector3 targetPosition) override;
  void PauseDrink();
  void ResumeDrink();
  bool IsEmptyTeaInCup() const;
  // The removals of the bubbles now held, duration / count apart, prepared paused. Replaces (kills)
  // an earlier removal sequence, playing or not.
  void RegisterDespawnBubble(float duration);
  bool IsDrinking() const { return _isDrinking; }
  eng::Tween DrinkTween() const { return _drinkTween; }
  eng::Sequence DespawnSequence() const { return _despawnSequence; }

  // Building (the steps).
  void AddBubble(Bubble* bubble);
  void SetBubbleDropped(bool isDropped);
  BubbleTeaCup* SetActiveBubbleColliders(bool isActive);
  // Shakes 1 to 4 of the newest bubbles (one when there are two or fewer, none without bubbles).
  void BubbleVibrating();
  BubbleTeaCup* SetDefaultRotation(float duration);

  // Completion and hand-over.
  void OnGameCompletedCallback();
  eng::Sequence ShowComplete();
  void StartCompletedAnim();
  void StopCompletedAnim();
  // The physics of every part present; missing parts are skipped.
  void RemoveComponents();
  static void SetLayer(eng::GameObject* object, int layer);
  void InitCamera();

 private:
  eng::Vector3 PointerWorld() const;

  eng::Ref<Cup> _currentCup;
  eng::Ref<Lid> _currentLid;
  eng::Ref<Topping> _currentTopping;
  eng::Ref<Straw> _currentStraw;
  eng::Ref<Label> _currentLabel;
  std::vector<eng::Ref<Bubble>> _bubbleList;
  eng::Sequence _despawnSequence;
  eng::Tween _drinkTween;
  eng::Vector3 _offsetDrag;
  eng::Ref<eng::Camera> _cameraMain;
  bool _isDrinking = true;
  Callback OnResumeDrink, OnPauseDrink;
  eng::Connection _completedConnection;
};

}  // namespace BubbleTeaGame
