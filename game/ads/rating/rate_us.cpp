#include "game/ads/rating/rate_us.h"

#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/audio/vibration_manager.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"

namespace {
constexpr float kPanelAnimSeconds = 0.36f;
constexpr float kHideExtraSeconds = 0.15f;
}  // namespace

void RateUs::Start() {
  for (size_t i = 0; i < btnArray.size(); ++i) {
    const int star = static_cast<int>(i);
    btnArray[i]->onClick.AddListener(this, [this, star] { OnChooseStar(star); });
  }
  btnRate->onClick.AddListener(this, [this] {
    Framework::AudioHelper::PlaySound(ESound::click);
    Framework::VibrationManager::Instance()->Haptic(
        Framework::VibrationManager::EHapticType::LightImpact);
    RateForUs(rateCount);
  });
  androidId = eng::Engine::Current().app().identifier;
  OnHide();
}

void RateUs::Punch() {
  eng::Tweens::Kill(_panel.get());
  eng::DOPunchScale(_panel.get(), {0.1f, 0.1f, 0.1f}, kPanelAnimSeconds, 10, 1);
}

void RateUs::OnShow() {
  PopupBase::OnShow();
  Punch();
  eng::DOLocalRotate(_panel.get(), {0, 0, 0}, kPanelAnimSeconds).SetEase(eng::Ease::OutBack);
  rateCount = 0;
  for (auto& img : imgArray) img->set_sprite(silverStar);
  btnRate->interactable = false;
}

void RateUs::OnHide() {
  Punch();
  eng::DOLocalRotate(_panel.get(), {0, 0, 10}, kPanelAnimSeconds)
      .SetEase(eng::Ease::InBack)
      .OnComplete([this] { PopupBase::OnHide(); });
}

void RateUs::OnChooseStar(int star) {
  rateCount = star;
  lighting_.Stop();
  lighting_ = eng::StartRoutine(this, LightStars());
}

eng::Routine RateUs::LightStars() {
  for (size_t i = 0; i < imgArray.size(); ++i) {
    imgArray[i]->set_sprite(static_cast<int>(i) <= rateCount ? goldStar : silverStar);
    co_await eng::WaitForSeconds(kStarStep);
  }
  btnRate->interactable = true;
}

void RateUs::RateForUs(int count) {
  DataManager::Instance()->GetData<DataUser>()->SetRateUs(true);
  eng::StartRoutine(this, HideAfterRating(count));
}

eng::Routine RateUs::HideAfterRating(int count) {
  co_await eng::WaitForSeconds(count * kStarStep + 0.5f);
  co_await eng::WaitForSeconds(kHideExtraSeconds);
  OnHide();
}
