/*
 * Registers the shared item animator under the jelly game's component name.
 */
#pragma once
#include "game/making/frame/item_animator.h"

namespace Jelly {

class ItemAnimator : public Making::ItemAnimator {
  ENG_COMPONENT(ItemAnimator, "Jelly.ItemAnimator")
};

}  // namespace Jelly
