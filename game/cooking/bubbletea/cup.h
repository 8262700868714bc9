#pragma once
#include <functional>

#include "engine/async/task.h"
#include "engine/physics/physics2d.h"
#include "engine/tween/tween.h"
#include "game/cooking/bubbletea/drag_and_rotate.h"
#include "game/cooking/bubbletea/gradient_color_changer.h"
#include "game/core/pool/pool_manager.h"

namespace BubbleTeaGame {

// A cup: its body (on the "Cup" layer) that lid, straw and topping land on, the tea volume whose
// buoyancy area floats the bubbles at an animated surface, the tea drawn through a mask whose
// local height is the tea level, the shake gesture and the tea colours.
class Cup : public PoolElement {
  ENG_COMPONENT(Cup, "BubbleTeaGame.Cup")
 public:
  static constexpr float kSlideOffset = 5.5f;
  static constexpr float kSlideDuration = 0.8f;

  // Scene data (the cup's template).
  eng::Ref<eng::Collider2D> _cupCollider;
  eng::Ref<eng::BoxCollider2D> _buoyancyCollider;
  eng::Ref<eng::BuoyancyEffector2D> _buoyancyEffector;
  eng::Ref<eng::Transform> _teaMask;
  eng::Ref<DragAndRotate> _dragAndRotate;
  eng::Ref<GradientColorChanger> _gradientColorChanger;
  eng::Ref<eng::Transform> _labelHolder;
  float _fillFirstStepAmount = 1.5f;
  float _fillSecondStepAmount = 3;
  float _surfaceFirstStepAmount = 0;
  float _surfaceSecondStepAmount = 1.5f;

  eng::Transform* LabelHolder() const { return _labelHolder.get(); }
  GradientColorChanger* GetGradientColorChanger() const { return _gradientColorChanger.get(); }

  void Awake() override;
  void Start() override;

  // Slides in to targetPos from 5.5 units right of it.
  void OnShow(eng::Vector3 targetPos);
  // Slides out to 5.5 units left of targetPos; the task ends with the move, or as cancelled when
  // the cup is destroyed first.
  eng::Task OnHide(eng::Vector3 targetPos);
  // The tea mask's local height to `amount` over `duration` (0: at once); returns the tween.
  eng::Tween FillTea(float amount, float duration, std::function<void()> onCompleted = {});
  eng::Tween FillFirstStepTea(float duration, std::function<void()> onCompleted = {});
  eng::Tween FillSecondStepTea(float duration, std::function<void()> onCompleted = {});
  // The buoyancy surface from where it is to the level over `duration`.
  void UpdateSurface(float targetSurfaceLevel, float duration,
                     std::function<void()> onCompleted = {});
  void UpdateSurfaceFirstStep(float duration, std::function<void()> onCompleted = {});
  void UpdateSurfaceSecondStep(float duration, std::function<void()> onCompleted = {});
  // The tea volume's collider only.
  Cup* SetActiveCollider(bool isActive);
  Cup* SetActiveRotate(bool isActive);
  bool IsEmptyTeaInCup() const;
  float TeaLevel() const;
  // Destroys the body, the tea volume with its buoyancy, the gesture and the colour changer.
  void RemoveCollider();
};

}  // namespace BubbleTeaGame
