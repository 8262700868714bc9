#pragma once
#include "engine/core/signal.h"
#include "engine/ui/widgets.h"

namespace BubbleTeaGame {

// The paging arrows of an item strip. A click plays the click sound and haptic, raises its event
// and makes both arrows not interactable until the strip has moved (UpdateButtonState).
class ArrowButtons : public eng::Component {
  ENG_COMPONENT(ArrowButtons, "BubbleTeaGame.ArrowButtons")
 public:
  eng::Signal<> OnLeftClicked;
  eng::Signal<> OnRightClicked;

  // Scene data.
  eng::Ref<eng::Button> _btnLeft;
  eng::Ref<eng::Button> _btnRight;

  ArrowButtons() = default;
  // A copy hears nothing of the original's listeners.
  ArrowButtons(const ArrowButtons& o)
      : eng::Component(o), _btnLeft(o._btnLeft), _btnRight(o._btnRight) {}

  void Awake() override;
  // Adds the click handlers to both buttons (once).
  void OnInit();
  void OnButtonLeftClicked();
  void OnButtonRightClicked();
  void SetActiveButtonLeft(bool active);
  void SetActiveButtonRight(bool active);
  void SetActiveAllButtons(bool active);
  void SetInteractableButtons(bool interactable);

 private:
  bool _initialised = false;
};

}  // namespace BubbleTeaGame
