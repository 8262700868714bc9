/*
 * Places a flavour bottle, plays its pour and returns it to the pool. OnInit comes first, since it
 * looks up the animator that ShowUp plays.
 */
#include "game/making/jelly/props/liquid_bottle.h"

namespace Jelly {

void LiquidBottle::OnInit(int id) {
  _animator = GetComponent<ItemAnimator>();
  eng::Transform* t = transform();
  // Clears whatever transform the bottle kept from an earlier use.
  t->set_localPosition({});
  t->set_localEulerAngles({});
  t->set_localScale(eng::Vector3::one());
  _id = id;
  if (eng::SkeletonAnimation* s = _skeletonAnimation.get())
    s->state().SetAnimation(0, IDLE_KEY, false);
}

void LiquidBottle::PlayAnimation() {
  if (eng::SkeletonAnimation* s = _skeletonAnimation.get())
    s->state().SetAnimation(0, WATER_KEY, false);
}

void LiquidBottle::ShowUp() {
  if (ItemAnimator* a = _animator.get()) a->ShowUp();
}

void LiquidBottle::Hide() { DespawnSelf(); }

}  // namespace Jelly
