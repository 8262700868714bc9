#pragma once
#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"

namespace Home {

// The coin popups (not enough money, purchase) pop their panel in and hold the coin counter and
// the bottom rectangle while open; `lastParent` remembers where the counter came from.
void OpenCoinPopup(eng::RectTransform* panel, eng::Transform* popup,
                   eng::Ref<eng::Transform>& lastParent);
// Gives the counter back; before a first open there is nothing to give back.
void ReturnCoinCounter(const eng::Ref<eng::Transform>& lastParent);

}  // namespace Home
