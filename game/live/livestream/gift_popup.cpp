/*
 * Runs the gift popup from its opening to the payment. OnShow stops comment spawning, SetUp
 * shrinks the animated elements to nothing, and ShowSequence reveals them in timed steps. Both
 * buttons go through OnHide and turn spawning back on, but only the receive button advances the
 * daily mission and pays the amount printed in _rewardText.
 */
#include "game/live/livestream/gift_popup.h"

#include <charconv>

#include "engine/async/routine.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/audio/vibration_manager.h"
#include "game/core/money/money_manager.h"
#include "game/core/service_locator.h"
#include "game/core/ui/completion_glow.h"
#include "game/framework/framework_utility.h"
#include "game/home/mission/daily_mission_manager.h"
#include "game/live/livestream/livestream_screen.h"
#include "uikit/wiring.h"

namespace Livestream {

using Framework::AudioHelper;
using Framework::VibrationManager;

void GiftPopup::OnInit(UIManager* manager) {
  PopupBase::OnInit(manager);
  GameScenes::CheckWired(TypeName(), {{"_title", _title},
                                      {"_foodIconImage", _foodIconImage},
                                      {"_foodImage", _foodImage},
                                      {"_rewardRectTransform", _rewardRectTransform},
                                      {"_rewardText", _rewardText},
                                      {"_receiveButton", _receiveButton},
                                      {"_closeButton", _closeButton},
                                      {"_closeTextGo", _closeTextGo},
                                      {"_glowEffect", _glowEffect}});
  _closeButton->onClick.AddListener(this, [this] { OnButtonCloseClicked(); });
  _receiveButton->onClick.AddListener(this, [this] { OnButtonReceiveClicked(); });
  // Puts the popup in its hidden state from the start. OnHide dereferences the glow and the
  // receive button, so it has to come after the wiring check.
  OnHide();
}

// Does nothing when the UI manager, the live screen or its comment handler is absent, so the
// callers need no checks of their own.
void GiftPopup::SetCommentsSpawning(bool spawning) {
  if (!UiManager) return;
  if (auto* screen = UiManager->GetScreen<LivestreamScreen>())
    if (CommentHandler* comments = screen->CommentHandler())
      comments->IsEnableToSpawnComment = spawning;
}

void GiftPopup::SetUp() {
  // Zero scale hides these five while they stay active, so ShowSequence can grow them from
  // nothing. The close text and button do not grow; they are switched off and on as objects.
  for (eng::Transform* t :
       {static_cast<eng::Transform*>(_glowEffect.get()), static_cast<eng::Transform*>(_title.get()),
        _foodImage->transform(), static_cast<eng::Transform*>(_rewardRectTransform.get()),
        _receiveButton->transform()})
    t->set_localScale({0, 0, 0});
  _closeTextGo->SetActive(false);
  _closeButton->gameObject()->SetActive(false);
  // Without a dish menu the popup goes on without a food picture.
  if (!_giftData || _giftData->Dishes.empty()) return;
  const eng::Sprite* food = _giftData->GetRandomDish().DataSO->Data.FoodSprite;
  _foodIconImage->set_sprite(food);
  _foodImage->set_sprite(food);
}

void GiftPopup::OnShow() {
  PopupBase::OnShow();
  SetCommentsSpawning(false);
  SetUp();
  eng::StartRoutine(this, ShowSequence());
}

eng::Routine GiftPopup::ShowSequence() {
  // Measured from the opening: title at 0 s, sound, glow and food at 0.36 s, reward and receive
  // button at 0.36 + 0.72 = 1.08 s, close at 1.08 + 1.5 = 2.58 s.
  eng::DOScale(_title.get(), 1.0f, kStep).SetEase(eng::Ease::OutBack);
  co_await eng::WaitForSeconds(kStep);
  AudioHelper::PlaySound(ESound::special);
  Games::CompletionGlow::Start(_glowEffect.get(), kStep);
  eng::DOScale(_foodImage->transform(), 1.0f, kStep).SetEase(eng::Ease::OutBack);
  co_await eng::WaitForSeconds(kRewardDelay);
  eng::DOScale(_rewardRectTransform.get(), 1.0f, kStep);
  eng::Button* receive = _receiveButton.get();
  eng::Transform* t = receive->transform();
  // The pulse waits for the grow to finish, because both tweens drive the same scale. It then
  // swings between 1.0 and 1.1 without end, until OnHide kills it.
  eng::DOScale(t, 1.0f, kStep).OnComplete([t] {
    eng::DOScale(t, kPulseScale, kStep).SetLoops(-1, eng::LoopType::Yoyo);
  });
  co_await eng::WaitForSeconds(kCloseDelay);
  _closeTextGo->SetActive(true);
  _closeButton->gameObject()->SetActive(true);
}

void GiftPopup::OnHide() {
  PopupBase::OnHide();
  eng::RectTransform* glow = _glowEffect.get();
  eng::Tweens::Kill(glow);
  glow->set_localEulerAngles({});
  eng::Button* receive = _receiveButton.get();
  // The kill comes before the scale is reset; a pulse still running would overwrite the reset on
  // its next step.
  eng::Tweens::Kill(receive->transform());
  receive->transform()->set_localScale(eng::Vector3::one());
}

void GiftPopup::OnButtonCloseClicked() {
  AudioHelper::PlaySound(ESound::click);
  OnHide();
  SetCommentsSpawning(true);
}

void GiftPopup::OnButtonReceiveClicked() {
  if (_received) return;
  // Set before any other work, so a second press returns above. It stays set even if the amount
  // below cannot be read.
  _received = true;
  AudioHelper::PlaySound(ESound::click);
  VibrationManager::Instance()->Haptic(VibrationManager::EHapticType::LightImpact);
  OnHide();
  SetCommentsSpawning(true);
  DailyMission::DailyMissionManager* missions = nullptr;
  // Mission progress does not depend on the amount: it is counted before the reward text is
  // parsed.
  if (ServiceLocator::Global()->TryGet(missions)) missions->ProgressMission(kGiftMission);
  const std::string text = _rewardText->text;
  int amount = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), amount);
  // The entire text must be one integer that fits an int. "120" pays 120; "1,200" stops at the
  // comma, "+50" is not accepted by from_chars, and a number too large for int sets the error.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
    eng::Log::Error("GiftPopup: the reward '{}' is not a whole number; no coins", text);
    return;
  }
  if (MoneyManager* money = MoneyManager::Instance()) money->CollectMoney(amount, kCoins, nullptr);
}

}  // namespace Livestream
