/*
 * Pays one reward through either of two routes that meet in Claim, the single place that marks the
 * reward as taken and credits it. The plain route credits first and then shows its interstitial;
 * the video route credits only when the video reports a reward. Both go on to ShowRewardMoney,
 * which flies the coins and queues the return home. While the choice is open, the mover reports
 * the cell under the arrow and the offer text follows it. Derived popups supply the amount, the
 * crediting and the flight.
 */
#include "game/live/livestream/reward_choice_popup.h"

#include <string>

#include "engine/tween/tween_shortcuts.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/audio/vibration_manager.h"
#include "game/core/config/game_config.h"
#include "game/core/loading/scene_loader.h"
#include "game/core/money/money_manager.h"
#include "game/core/service_locator.h"
#include "game/core/services/ads_bridge.h"
#include "game/core/session/game_session.h"
#include "uikit/wiring.h"

namespace Livestream {

using Framework::AudioHelper;
using Framework::VibrationManager;

namespace {
void Click() {
  AudioHelper::PlaySound(ESound::click);
  VibrationManager::Instance()->Haptic(VibrationManager::EHapticType::LightImpact);
}
}  // namespace

void RewardChoicePopup::OnEnable() {
  // Also runs as the builder adds the popup, before the mover is wired.
  if (RewardMover* mover = _rewardMover.get())
    mover->OnItemChange = [self = eng::Ref<RewardChoicePopup>(this)](eng::Transform* item) {
      if (RewardChoicePopup* p = self.get()) p->OnItemChange(item);
    };
}

// Drops the callback so that a disabled popup no longer reacts to the arrow.
void RewardChoicePopup::OnDisable() {
  // The scene may destroy the mover first as it unloads.
  if (RewardMover* mover = _rewardMover.get()) mover->OnItemChange = nullptr;
}

void RewardChoicePopup::OnInit(UIManager* manager) {
  PopupBase::OnInit(manager);
  GameScenes::CheckWired(TypeName(), {{"_rewardMover", _rewardMover},
                                      {"_adsButton", _adsButton},
                                      {"_rewardButton", _rewardButton},
                                      {"_adsMoneyText", _adsMoneyText}});
  _adsButton->onClick.AddListener(this, [this] { OnAdsButtonClicked(); });
  _rewardButton->onClick.AddListener(this, [this] { OnRewardButtonClicked(); });
}

void RewardChoicePopup::SetInteractButtons(bool interactable) {
  for (eng::Button* b : {_adsButton.get(), _rewardButton.get()})
    if (b) b->interactable = interactable;
}

// Killing the old tween first keeps repeated calls from stacking endless loops on one transform.
// The pulse runs from 1 to 1.1 and back, one second for the round trip.
void RewardChoicePopup::StartAdsButtonAnim() {
  eng::Button* ads = _adsButton.get();
  eng::Transform* t = ads->transform();
  eng::Tweens::Kill(t);
  t->set_localScale(eng::Vector3::one());
  eng::DOScale(t, kPulseScale, kPulseSeconds).SetLoops(-1, eng::LoopType::Yoyo);
}

void RewardChoicePopup::StopAdsButtonAnim() {
  eng::Button* ads = _adsButton.get();
  eng::Tweens::Kill(ads->transform());
  ads->transform()->set_localScale(eng::Vector3::one());
}

void RewardChoicePopup::StartChoice() {
  // Nothing here resets _rewardTaken, so a popup that has already paid reopens with its buttons
  // disabled.
  SetInteractButtons(!_rewardTaken);
  RewardMover* mover = _rewardMover.get();
  if (mover && !mover->_items.empty() && mover->_items.front())
    OnItemChange(mover->_items.front().get());
  if (mover) mover->StartMoveArrow();
  StartAdsButtonAnim();
}

eng::RectTransform* RewardChoicePopup::LiftCounter(eng::Transform* holder) {
  MoneyManager* money = MoneyManager::Instance();
  auto* rect = money ? dynamic_cast<eng::RectTransform*>(money->transform()) : nullptr;
  if (!rect) return nullptr;
  // The original parent and place are saved on the first lift only. A second lift before
  // PutCounterBack would otherwise record the holder as the counter's home.
  if (!_counter) {
    _counter = rect;
    _counterParent = rect->parent();
    _counterAnchor = rect->anchoredPosition();
  }
  money->SetCurrentParent(holder)->UpdateParent();
  return rect;
}

void RewardChoicePopup::PutCounterBack() {
  eng::RectTransform* rect = _counter.get();
  if (!rect) return;
  // Reparents only if the current money manager is still the counter that was lifted.
  if (MoneyManager* money = MoneyManager::Instance(); money && money->transform() == rect)
    money->SetCurrentParent(_counterParent.get())->UpdateParent();
  // The anchored position is relative to the parent, so it is restored after the parent is.
  rect->set_anchoredPosition(_counterAnchor);
  // Forgetting the counter makes a second call do nothing and lets the next lift save a new place.
  _counter = nullptr;
}

// With a claim of 50 and a multiplier of 3, the offer and its text become 150. The stored amount
// is what the video route pays.
void RewardChoicePopup::ShowAdsMoney(int multiplier) {
  _rewardAdsMoney = ClaimReward() * multiplier;
  _adsMoneyText->text = std::to_string(_rewardAdsMoney);
}

void RewardChoicePopup::OnItemChange(eng::Transform* item) {
  if (!item) return;
  if (auto* cell = item->GetComponent<MultipleReward>()) ShowAdsMoney(cell->MultipleTime);
}

// The flag is set before Credit runs, so a call made back into Claim during crediting is refused.
bool RewardChoicePopup::Claim(int money) {
  if (_rewardTaken) return false;
  _rewardTaken = true;
  SetInteractButtons(false);
  Credit(money);
  return true;
}

void RewardChoicePopup::StopChoice() {
  _rewardMover->StopMoveArrow();
  SetInteractButtons(false);
}

void RewardChoicePopup::OnAdsButtonClicked() {
  Click();
  // Tested here as well as in Claim, so that no video is started for a reward that can no longer
  // be paid.
  if (_rewardTaken) return;
  eng::Ref<RewardChoicePopup> self = this;
  AdServices::Rewarded().ShowRewardVideo(
      [self] {
        if (RewardChoicePopup* p = self.get()) p->OnRewardMoney(p->_rewardAdsMoney);
      },
      "");
}

void RewardChoicePopup::OnRewardMoney(int money) {
  // Claim decides whether this video still counts. A repeated callback, or a plain claim made in
  // the meantime, ends here with no second credit and no second flight.
  if (!Claim(money)) return;
  StopChoice();
  ShowRewardMoney(money);
}

void RewardChoicePopup::OnRewardButtonClicked() {
  if (_rewardTaken) return;
  Click();
  // The claim pays and saves at once; the interstitial in front of the coins only delays
  // their flight.
  const int money = ClaimReward();
  // The amount is read once and passed on, so the coins that fly match the sum credited even if
  // ClaimReward would give another value later.
  Claim(money);
  // Without this early stop, the arrow goes on sweeping until the gate's callback stops it; the
  // buttons are already disabled by Claim.
  if (ArrowStopsAtClaim()) StopChoice();
  eng::Ref<RewardChoicePopup> self = this;
  AdServices::Gate().ShowAdUnit(
      [self, money] {
        RewardChoicePopup* p = self.get();
        if (!p) return;
        p->StopChoice();
        p->ShowRewardMoney(money);
        p->OnClaimGateClosed();
      },
      ClaimPlacement());
}

void RewardChoicePopup::ShowRewardMoney(int money) {
  StopAdsButtonAnim();
  FlyCoins(money);
  HandleAfterRewardMoney();
}

void RewardChoicePopup::HandleAfterRewardMoney() {
  // The wait belongs to the show's end, not to the popup.
  eng::Ref<RewardChoicePopup> self = this;
  eng::Tweens::DelayedCall(kHomeDelay, [self] {
    GameSession* session = nullptr;
    if (ServiceLocator::Global()->TryGet(session)) session->IsPlayAGame = true;
    // BeforeHome is skipped if the popup has been destroyed, but the session flag and the scene
    // load go ahead.
    if (RewardChoicePopup* p = self.get()) p->BeforeHome();
    ServiceLocator::Global()->Get<SceneLoader>()->FadeIn(Games::GameConfig::HomeScene);
  });
}

}  // namespace Livestream
