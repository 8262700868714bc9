/*
 * Centres a topping on its parent, pops it in and returns it to the pool.
 */
#include "game/making/jelly/props/topping.h"

#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"

namespace Jelly {

void Topping::OnInit() { transform()->set_localPosition({}); }

void Topping::ShowUp() {
  eng::Transform* t = transform();
  // Ends an unfinished pop-in that would compete for the scale.
  eng::Tweens::Kill(t);
  t->set_localScale({0, 0, 0});
  eng::DOScale(t, 1.0f, kShowUpDuration).SetEase(eng::Ease::OutBack);
}

void Topping::Hide() { DespawnSelf(); }

}  // namespace Jelly
