/*
 * Changes the sauce bottle's skin and reports its finished animations to callbacks, whose
 * connections last until the bottle is destroyed.
 */
#include "game/cooking/burger/sauce.h"

#include "engine/core/log.h"
#include "uikit/wiring.h"

namespace BurgerGame {

void Sauce::Awake() { GameScenes::CheckWired(TypeName(), {{"_sauceAnimation", _sauceAnimation}}); }

void Sauce::OnDestroy() {
  for (auto& c : _connections) c.Disconnect();
}

// Callbacks add up: a second call does not replace the first, and both run on each completion.
void Sauce::AddCallback(std::function<void()> callback) {
  eng::SkeletonAnimation* anim = _sauceAnimation.get();
  _connections.push_back(
      anim->state().Complete.Connect(this, [cb = std::move(callback)](eng::TrackEntry*) { cb(); }));
}

void Sauce::ChangeSkinByIndex(int skinIndex) {
  eng::SkeletonAnimation* anim = _sauceAnimation.get();
  const eng::SkeletonData* data = anim ? anim->skeletonData() : nullptr;
  int count = data ? static_cast<int>(data->skins.size()) : 0;
  // Four skins allow 0 to 3. Without skeleton data the count is 0, so every index is refused.
  if (skinIndex < 0 || skinIndex >= count) {
    eng::Log::Warning("Skin index out of range: {}", skinIndex);
    return;
  }
  anim->SetSkin(data->skins[skinIndex]);
  // Resets the slots so that they show the new skin's attachments, then the current animation
  // restarts from its beginning without looping.
  anim->SetToSetupPose();
  eng::AnimationState& state = anim->state();
  if (eng::TrackEntry* entry = state.GetCurrent(0))
    state.SetAnimation(0, entry->animationName(), false);
}

}  // namespace BurgerGame
