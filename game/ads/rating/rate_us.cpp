/*
 * Builds and runs a five-star popup that saves the fact that the player rated, not the number of
 * stars. Build makes the look, OnInit wires the stars and Rate, and OnShow resets them with Rate
 * locked. A tap on a star stores its zero-based index in rateCount and starts LightStars, which
 * unlocks Rate at its end; RateForUs then saves the flag and closes the popup after a delay.
 */
#include "game/ads/rating/rate_us.h"

#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/audio/vibration_manager.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "uikit/ui_build.h"

namespace {
constexpr float kPanelAnimSeconds = 0.36f;
constexpr float kHideExtraSeconds = 0.15f;
}  // namespace

RateUs* RateUs::Build(eng::Transform* parent) {
  namespace ui = GameScenes::ui;
  eng::RectTransform* root = ui::Full(parent, "RateUs");
  root->gameObject()->AddComponent<eng::CanvasGroup>();
  ui::AddImage(root, "home/dim");
  auto* p = root->gameObject()->AddComponent<RateUs>();
  eng::RectTransform* panel =
      ui::Rect(root, {.name = "Panel", .size = {900, 760}, .sprite = "home/popup_panel"});
  ui::Label(panel, {.name = "Title", .pos = {0, 260}, .size = {800, 120}},
            {.text = "Do you enjoy the game?", .fontSize = 54, .bold = true});
  eng::RectTransform* stars =
      ui::Rect(panel, {.name = "Stars", .pos = {0, 40}, .size = {820, 160}});
  auto& sprites = eng::SpriteLibrary::Instance();
  p->goldStar = sprites.Get("home/star_gold");
  p->silverStar = sprites.Get("home/star_silver");
  for (int i = 0; i < 5; ++i) {
    eng::Button* star = ui::Button(
        stars,
        {.name = "Star" + std::to_string(i + 1), .size = {140, 140}, .sprite = "home/star_silver"});
    p->btnArray.emplace_back(star);
    p->imgArray.emplace_back(star->GetComponent<eng::Image>());
  }
  // Laid out once all five stars exist: five of 140 and four gaps of 20 take 780 of the row's 820
  // units.
  ui::Row(stars, {.spacing = 20});
  p->btnRate = ui::Button(panel, {.name = "RateButton",
                                  .pos = {0, -200},
                                  .size = {360, 130},
                                  .color = ui::kGreen,
                                  .label = "Rate",
                                  .fontSize = 52});
  p->btnClose = ui::Button(panel, {.name = "CloseRateButton",
                                   .pos = {390, 320},
                                   .size = {110, 110},
                                   .sprite = "home/button_close",
                                   .label = "X",
                                   .fontSize = 48});
  p->btnClose->onClick.AddListener(p, [p] {
    Framework::AudioHelper::PlaySound(ESound::click);
    p->OnHide();
  });
  p->_panel = panel;
  return p;
}

// Wired when its manager initialises it, before any screen's Start can show it.
void RateUs::OnInit(UIManager* manager) {
  PopupBase::OnInit(manager);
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
}

// Kills every tween on the panel, so it must come before the rotation in OnShow and OnHide. Called
// after it, it would kill that rotation and, in OnHide, the completion that closes the popup.
void RateUs::Punch() {
  eng::Tweens::Kill(_panel.get());
  eng::DOPunchScale(_panel.get(), {0.1f, 0.1f, 0.1f}, kPanelAnimSeconds, 10, 1);
}

void RateUs::OnShow() {
  PopupBase::OnShow();
  Punch();
  // Undoes the 10-degree tilt on which the last OnHide ended.
  eng::DOLocalRotate(_panel.get(), {0, 0, 0}, kPanelAnimSeconds).SetEase(eng::Ease::OutBack);
  rateCount = 0;
  for (auto& img : imgArray) img->set_sprite(silverStar);
  // A rateCount of 0 already stands for the first star, so it is this lock that prevents rating
  // before a choice.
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

// The wait follows each star, lit or not, so Rate unlocks about 0.5 seconds after the tap. With
// rateCount 2, stars 0 to 2 turn gold and 3 and 4 silver.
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
  // For the fifth star, count 4, the two waits are 0.9 and 0.15 seconds; OnHide then animates for
  // another 0.36 before the base class hides the popup.
  co_await eng::WaitForSeconds(count * kStarStep + 0.5f);
  co_await eng::WaitForSeconds(kHideExtraSeconds);
  OnHide();
}
