#include "game/live/livestream/completed_popup.h"

#include <string>

#include "engine/platform/culture.h"
#include "engine/platform/random.h"
#include "engine/tween/tween_shortcuts.h"
#include "game/ads/ads_manager.h"
#include "game/ads/mrec_collap/mrec_collap_manager.h"
#include "game/ads/rating/rate_manager.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/audio/vibration_manager.h"
#include "game/core/config/game_config.h"
#include "game/core/loading/scene_loader.h"
#include "game/core/money/money_manager.h"
#include "game/core/service_locator.h"
#include "game/core/services/ads_bridge.h"
#include "game/core/session/game_session.h"
#include "game/home/order/in_game_mission.h"
#include "game/live/livestream/livestream_game_manager.h"
#include "uikit/wiring.h"

namespace Livestream {

using Framework::AudioHelper;
using Framework::VibrationManager;

namespace {
void Click() {
  AudioHelper::PlaySound(ESound::click);
  VibrationManager::Instance()->Haptic(VibrationManager::EHapticType::LightImpact);
}

// A count-up from 0 to `to` over `seconds`, written with thousands separators.
eng::Tween CountUp(eng::Text* text, int to, float seconds) {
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

void CompletedPopup::OnEnable() {
  if (RewardMover* mover = _rewardMover.get())
    mover->OnItemChange = [self = eng::Ref<CompletedPopup>(this)](eng::Transform* item) {
      if (CompletedPopup* p = self.get()) p->OnItemChange(item);
    };
}

void CompletedPopup::OnDisable() {
  if (RewardMover* mover = _rewardMover.get()) mover->OnItemChange = nullptr;
}

void CompletedPopup::OnInit(UIManager* manager) {
  PopupBase::OnInit(manager);
  GameScenes::CheckWired(TypeName(), {{"_rewardMover", _rewardMover},
                                                       {"_adsButton", _adsButton},
                                                       {"_rewardButton", _rewardButton},
                                                       {"_adsMoneyText", _adsMoneyText},
                                                       {"_currentMoneyText", _currentMoneyText},
                                                       {"_header", _header},
                                                       {"_heartCountText", _heartCountText},
                                                       {"_commentCountText", _commentCountText}});
  if (_adsButton) _adsButton->onClick.AddListener(this, [this] { OnAdsButtonClicked(); });
  if (_rewardButton) _rewardButton->onClick.AddListener(this, [this] { OnRewardButtonClicked(); });
}

void CompletedPopup::OnShow() {
  if (AdsManager* ads = AdsManager::instance.get()) ads->SetDone();
  OM::Rate::RateManager::Instance()->ShowPopup(false);
  MRECCollapManager::Instance()->HideAndStopCollap();
  PopupBase::OnShow();
  CheckRewardCoin();
  AudioHelper::PlaySound(ESound::jelly_endgame_sound);
  if (MoneyManager* money = MoneyManager::Instance()) {
    auto* rect = dynamic_cast<eng::RectTransform*>(money->transform());
    _rectMoneyManager = rect;
    if (rect) _cachedAnchor = rect->anchoredPosition();
    money->SetCurrentParent(_header.get())->UpdateParent();
    if (rect) rect->set_anchoredPosition({rect->anchoredPosition().x, kHeaderY});
  }
  SetInteractButtons(true);
  StartAdsButtonAnim();
  ShowLiveCount();
  // Until the arrow reports a cell, the offer is the first cell's: never a reward of 0.
  RewardMover* mover = _rewardMover.get();
  if (mover && !mover->_items.empty() && mover->_items.front())
    if (auto* first = mover->_items.front()->GetComponent<MultipleReward>())
      ShowAdsMoney(first->MultipleTime);
  if (mover) mover->StartMoveArrow();
}

void CompletedPopup::OnHide() {
  PopupBase::OnHide();
  _heartTween.Kill();
  _commentTween.Kill();
  if (eng::RectTransform* rect = _rectMoneyManager.get()) rect->set_anchoredPosition(_cachedAnchor);
}

void CompletedPopup::CheckRewardCoin() {
  InGameMission* mission = nullptr;
  bool met = ServiceLocator::Global()->TryGet(mission) && mission->IsCorrectMission();
  _currentRewardMoney = met ? kOrderReward : kReward;
  if (_currentMoneyText) _currentMoneyText->text = std::to_string(_currentRewardMoney);
}

void CompletedPopup::ShowLiveCount() {
  int n = eng::Random::Shared().Range(kMinLive, kMaxLive);
  _heartTween.Kill();
  _commentTween.Kill();
  _heartTween = CountUp(_heartCountText.get(), static_cast<int>(kHeartShare * n), kCountSeconds);
  _commentTween =
      CountUp(_commentCountText.get(), static_cast<int>(kCommentShare * n), kCountSeconds);
}

void CompletedPopup::SetInteractButtons(bool interactable) {
  for (eng::Button* b : {_adsButton.get(), _rewardButton.get()})
    if (b) b->interactable = interactable;
}

void CompletedPopup::StartAdsButtonAnim() {
  eng::Button* ads = _adsButton.get();
  if (!ads) return;
  eng::Transform* t = ads->transform();
  eng::Tweens::Kill(t);
  t->set_localScale(eng::Vector3::one());
  eng::DOScale(t, kPulseScale, kPulseSeconds).SetLoops(-1, eng::LoopType::Yoyo);
}

void CompletedPopup::StopAdsButtonAnim() {
  eng::Button* ads = _adsButton.get();
  if (!ads) return;
  eng::Tweens::Kill(ads->transform());
  ads->transform()->set_localScale(eng::Vector3::one());
}

void CompletedPopup::ShowAdsMoney(int multiplier) {
  _rewardAdsMoney = _currentRewardMoney * multiplier;
  if (_adsMoneyText) _adsMoneyText->text = std::to_string(_rewardAdsMoney);
}

void CompletedPopup::OnItemChange(eng::Transform* item) {
  if (!item) return;
  if (auto* cell = item->GetComponent<MultipleReward>()) ShowAdsMoney(cell->MultipleTime);
}

void CompletedPopup::OnAdsButtonClicked() {
  Click();
  eng::Ref<CompletedPopup> self = this;
  AdServices::Rewarded().ShowRewardVideo(
      [self] {
        CompletedPopup* p = self.get();
        if (!p || p->_rewardTaken) return;
        if (RewardMover* mover = p->_rewardMover.get()) mover->StopMoveArrow();
        p->SetInteractButtons(false);
        p->OnRewardMoney(p->_rewardAdsMoney);
      },
      "");
}

void CompletedPopup::OnRewardButtonClicked() {
  if (_rewardTaken) return;
  Click();
  // The claim pays and saves at once; the interstitial in front of the coins only delays
  // their flight.
  SetInteractButtons(false);
  _rewardTaken = true;
  const int money = _currentRewardMoney;
  if (MoneyManager* m = MoneyManager::Instance()) m->CreditClaim(money);
  eng::Ref<CompletedPopup> self = this;
  AdServices::Gate().ShowAdUnit(
      [self, money] {
        CompletedPopup* p = self.get();
        if (!p) return;
        if (RewardMover* mover = p->_rewardMover.get()) mover->StopMoveArrow();
        p->SetInteractButtons(false);
        p->ShowRewardMoney(money);
      },
      kRewardPlacement);
}

void CompletedPopup::OnRewardMoney(int money) {
  if (_rewardTaken) return;
  _rewardTaken = true;
  if (MoneyManager* m = MoneyManager::Instance()) m->CreditClaim(money);
  ShowRewardMoney(money);
}

void CompletedPopup::ShowRewardMoney(int money) {
  StopAdsButtonAnim();
  if (MoneyManager* m = MoneyManager::Instance()) m->CollectCredited(money, kCoins, nullptr);
  HandleAfterRewardMoney();
}

void CompletedPopup::HandleAfterRewardMoney() {
  // The wait belongs to the show's end, not to the popup.
  eng::Ref<CompletedPopup> self = this;
  eng::Tweens::DelayedCall(kHomeDelay, [self] {
    GameSession* session = nullptr;
    if (ServiceLocator::Global()->TryGet(session)) session->IsPlayAGame = true;
    LivestreamGameManager* manager = nullptr;
    if (CompletedPopup* p = self.get())
      if (ServiceLocator::ForSceneOf(p)->TryGet(manager)) manager->ReleaseFoods();
    ServiceLocator::Global()->Get<SceneLoader>()->FadeIn(Games::GameConfig::HomeScene);
  });
}

}  // namespace Livestream
