/*
 * Shows or hides the hand object, doing nothing when none is set.
 */
#include "game/home/hub/hand_tutorial.h"

namespace Games {

void HandTutorial::SetActiveHand(bool active) {
  if (_handTf) _handTf->SetActive(active);
}

}  // namespace Games
