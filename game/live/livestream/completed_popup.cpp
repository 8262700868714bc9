/*
 * Closes a live show with a payout and animated totals. OnShow settles the amount first, then
 * starts the counters and the choice of reward; the base class drives that choice and gets the
 * amount and the payout steps through the protected overrides. What OnShow starts or lifts, the
 * count-ups and the money counter, OnHide stops or puts back.
 */
#include "game/live/livestream/completed_popup.h"

#include <string>

#include "engine/platform/culture.h"
#include "engine/platform/random.h"
#include "engine/tween/tween_shortcuts.h"
#include "game/ads/ads_manager.h"
#include "game/ads/mrec_collap/mrec_collap_manager.h"
#include "game/ads/rating/rate_manager.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/money/money_manager.h"
#include "game/core/service_locator.h"
#include "game/home/order/in_game_mission.h"
#include "game/live/livestream/livestream_game_manager.h"
#include "uikit/wiring.h"

namespace Livestream {

using Framework::AudioHelper;

namespace {
// A count-up from 0 to `to` over `seconds`, written with thousands separators.
eng::Tween CountUp(eng::Text* text, int to, float seconds) {
  // The text may be destroyed during the 10 s count, so each step goes through a reference that
  // can turn null.
  eng::Ref<eng::Text> ref = text;
  int from = 0;
  return eng::Tweens::To([from] { return from; },
                         [ref](int v) {
                           if (eng::Text* t = ref.get()) t->text = eng::Culture::FormatN0(v);
                         },
                         to, seconds)
      .SetTarget(text);
}
}  // namespace

void CompletedPopup::OnInit(UIManager* manager) {
  RewardChoicePopup::OnInit(manager);
  GameScenes::CheckWired(TypeName(), {{"_currentMoneyText", _currentMoneyText},
                                      {"_header", _header},
                                      {"_heartCountText", _heartCountText},
                                      {"_commentCountText", _commentCountText}});
}

void CompletedPopup::OnShow() {
  if (AdsManager* ads = AdsManager::instance.get()) ads->SetDone();
  OM::Rate::RateManager::Instance()->ShowPopup(false);
  MRECCollapManager::Instance()->HideAndStopCollap();
  PopupBase::OnShow();
  // Has to come before StartChoice, because ClaimReward returns the amount set here.
  CheckRewardCoin();
  AudioHelper::PlaySound(ESound::jelly_endgame_sound);
  if (eng::RectTransform* counter = LiftCounter(_header.get()))
    counter->set_anchoredPosition({counter->anchoredPosition().x, kHeaderY});
  ShowLiveCount();
  StartChoice();
}

void CompletedPopup::OnHide() {
  PopupBase::OnHide();
  _heartTween.Kill();
  _commentTween.Kill();
  PutCounterBack();
}

void CompletedPopup::CheckRewardCoin() {
  InGameMission* mission = nullptr;
  // Without a registered mission the order counts as unmet and the plain 100 coins apply.
  bool met = ServiceLocator::Global()->TryGet(mission) && mission->IsCorrectMission();
  _currentRewardMoney = met ? kOrderReward : kReward;
  _currentMoneyText->text = std::to_string(_currentRewardMoney);
}

void CompletedPopup::ShowLiveCount() {
  // One number feeds both totals, so they keep a ratio of 4 to 1: 15000 gives 12000 hearts and
  // 3000 comments.
  int n = eng::Random::Shared().Range(kMinLive, kMaxLive);
  _heartTween.Kill();
  _commentTween.Kill();
  _heartTween = CountUp(_heartCountText.get(), static_cast<int>(kHeartShare * n), kCountSeconds);
  _commentTween =
      CountUp(_commentCountText.get(), static_cast<int>(kCommentShare * n), kCountSeconds);
}

void CompletedPopup::Credit(int money) {
  if (MoneyManager* m = MoneyManager::Instance()) m->CreditClaim(money);
}

void CompletedPopup::FlyCoins(int money) {
  if (MoneyManager* m = MoneyManager::Instance()) m->CollectCredited(money, kCoins, nullptr);
}

void CompletedPopup::BeforeHome() {
  LivestreamGameManager* manager = nullptr;
  // The manager is looked up in this popup's scene, not in the global locator; without one there
  // is nothing to release.
  if (ServiceLocator::ForSceneOf(this)->TryGet(manager)) manager->ReleaseFoods();
}

}  // namespace Livestream
