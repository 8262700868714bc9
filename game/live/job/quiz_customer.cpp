/*
 * Walks the customer in and out with tween sequences and switches its skin and animation. Both
 * walks are measured from the position recorded in Awake, which must therefore run first, and they
 * share one sequence field, so starting one ends the other. The setters return the customer so
 * that calls can be chained.
 */
#include "game/live/job/quiz_customer.h"

#include "engine/tween/tween_shortcuts.h"
#include "game/core/data/data_manager.h"
#include "game/live/job/job_random.h"
#include "game/live/job/quiz_assets.h"
#include "uikit/wiring.h"

namespace JobGame {

void Customer::Awake() {
  GameScenes::CheckWired(TypeName(), {{"_skeletonAnimation", _skeletonAnimation}});
  // This one point fixes the whole route: with x at -8 the customer walks in from -8 to 0 and
  // later out to 8.
  _initialPosition = transform()->localPosition();
}

eng::Sequence Customer::ComeIn() {
  // The old walk has to stop before the position is reset, or it would go on moving the same
  // transform against the new one.
  _sequence.Kill();
  transform()->set_localPosition(_initialPosition);
  _sequence =
      eng::Tweens::Sequence()
          .Append(eng::DOLocalMoveX(transform(), 0, kWalkSeconds))
          .AppendInterval(kPauseSeconds)
          .Append(eng::DOLocalMoveY(transform(), _initialPosition.y + kStepUp, kStepSeconds))
          .SetTarget(this);
  return _sequence;
}

eng::Sequence Customer::GoOut() {
  _sequence.Kill();
  // There is no reset here, so the customer leaves from wherever it stands, first stepping back
  // down to its starting height.
  _sequence = eng::Tweens::Sequence()
                  .Append(eng::DOLocalMoveY(transform(), _initialPosition.y, kStepSeconds))
                  .AppendInterval(kPauseSeconds)
                  .Append(eng::DOLocalMoveX(transform(), -_initialPosition.x, kWalkSeconds))
                  .SetTarget(this);
  return _sequence;
}

Customer* Customer::SetRandomCustomer() {
  const eng::SkeletonData* data = _skeletonAnimation->skeletonData();
  // The last skin stays out of the draw: with four skins the call is Range(0, 3), which gives 0 to
  // 2. With fewer than two there is nothing left to draw, so the present skin stays.
  if (!data || data->skins.size() < 2) return this;
  const auto& skins = data->skins;
  return SetSkin(skins[JobRandom().Range(0, static_cast<int>(skins.size()) - 1)]);
}

Customer* Customer::SetSkin(const std::string& skinName) {
  _skeletonAnimation->SetSkin(skinName);
  // Without the return to the setup pose, slots could go on showing attachments of the skin worn
  // before.
  _skeletonAnimation->SetToSetupPose();
  return this;
}

Customer* Customer::SetVipCustomer() { return SetSkin(kVipSkin); }

Customer* Customer::SetAnimation(const std::string& animationName, bool isLoop) {
  _skeletonAnimation->state().SetAnimation(0, animationName, isLoop);
  return this;
}

Customer* Customer::SetHappyAnim() {
  // When the asset is not loaded the current animation simply goes on. A mood plays once and does
  // not loop.
  if (auto* moods = DataManager::Instance()->GetAsset<CustomerAsset>())
    SetAnimation(moods->GetRandomHappyAnimation(), false);
  return this;
}

Customer* Customer::SetSadAnim() {
  if (auto* moods = DataManager::Instance()->GetAsset<CustomerAsset>())
    SetAnimation(moods->GetRandomSadAnimation(), false);
  return this;
}

Customer* Customer::SetDefaultPosition() {
  transform()->set_localPosition(_initialPosition);
  return this;
}

}  // namespace JobGame
