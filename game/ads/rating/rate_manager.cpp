/*
 * Takes the rating popup from a counted request to the store. ShowPopup compares a saved call
 * number with the remote setting and slides the panel in on a match; OnStarClick then leads to the
 * feedback panel, or to the review routine and HidePopup. Start asks for review information early;
 * LaunchReview uses it if it has arrived, else asks again, with the store page as fallback.
 * Sliding in and out share sequence1, so each kills the other before it starts.
 */
#include "game/ads/rating/rate_manager.h"

#include <cmath>
#include <string>

#include "engine/platform/prefs.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/tween/tween_ui.h"
#include "game/ads/ads_manager.h"
#include "game/ads/remote_config/remote_config_control.h"
#include "game/core/service_locator.h"
#include "sdk/sdks.h"
#include "uikit/ui_build.h"
#include "uikit/wiring.h"

namespace OM::Rate {

namespace ui = GameScenes::ui;

namespace {

bool ReviewFailed(sdk::ReviewErrorCode error) { return error != sdk::ReviewErrorCode::NoError; }

// The panel rests on the bottom edge and slides in from below (ShowPopup, HidePopup). The banner
// ad stays over its lowest 131 pixels, so Submit sits above that strip and the feedback above it.
const ui::LookRow kRateLook[] = {
    {"", {.name = "Backdrop", .color = {{0, 0, 0, 0.6f}}, .stretch = true}},
    {"", {.name = "Container", .size = {1080, 852}, .anchor = {0.5f, 0}, .color = ui::kPaper}},
    {"Container",
     {.name = "Title", .pos = {0, 300}, .size = {900, 180}},
     ui::TextStyle{
         .text = "Enjoying the game?\nTap a star to rate it!", .fontSize = 52, .bold = true}},
    {"Container", {.name = "TopPoint", .pos = {0, 330}, .size = {10, 10}}},
    {"Container", {.name = "Stars", .pos = {0, 110}, .size = {900, 160}}},
    {"Container",
     {.name = "Feedback", .pos = {0, 0}, .size = {900, 260}, .color = {{0.93f, 0.9f, 0.95f, 1}}}},
    {"Feedback",
     {.name = "Text", .size = {860, 220}},
     ui::TextStyle{.text = "Thank you! Tell us how we can make the game better for you.",
                   .fontSize = 40}},
};
constexpr int kStars = 5;
const ui::RowSpec kStarRow{.spacing = 20};
const eng::Color kStarOff{0.75f, 0.75f, 0.75f, 1};
const eng::Color kStarOn{1, 0.8f, 0.1f, 1};
const eng::Color kSubmitGray{0.7f, 0.7f, 0.7f, 1};

// A star button: a grey star with a lit one over it, hidden.
// A star and its lit face, hidden until the star is picked.
struct Star {
  eng::RectTransform* root;
  eng::GameObject* on;
};
Star BuildStar(eng::Transform* row, int index) {
  eng::RectTransform* star = ui::Rect(
      row,
      {.name = "Star" + std::to_string(index + 1), .size = {150, 150}, .color = {{1, 1, 1, 0}}});
  ui::Label(star, {.name = "Off", .size = {150, 150}},
            {.text = "\u2605", .fontSize = 120, .color = kStarOff});
  eng::GameObject* on = ui::Label(star, {.name = "On", .size = {150, 150}},
                                  {.text = "\u2605", .fontSize = 120, .color = kStarOn})
                            ->gameObject();
  on->SetActive(false);
  return {star, on};
}

// Both Submit looks are built at the same place, so switching the active one reads as a colour
// change. The 852-high panel ends at -426 and the button at -265, which leaves 161 units below it,
// more than the banner's 131; its top, -145, is 15 below the feedback.
eng::GameObject* BuildSubmit(eng::Transform* panel, const char* name, eng::Color color) {
  eng::RectTransform* submit =
      ui::Rect(panel, {.name = name, .pos = {0, -205}, .size = {420, 120}, .color = color});
  ui::Label(submit, {.name = "Label", .size = {420, 120}},
            {.text = "Submit", .fontSize = 48, .color = eng::Color::white(), .bold = true});
  return submit->gameObject();
}

}  // namespace

RateManager* RateManager::Create() {
  eng::Canvas* cv = eng::UI::CreateCanvas("RatePopup", kSortingOrder);
  eng::GameObject* root = cv->gameObject();
  root->AddComponent<DDOL>();
  auto* group = root->AddComponent<eng::CanvasGroup>();
  group->alpha = 0;
  const ui::Look look = ui::BuildLook(cv->transform(), kRateLook);
  auto* backdrop = look["Backdrop"]->gameObject()->AddComponent<eng::Button>();
  backdrop->transition = eng::SelectionTransition::None;

  auto* manager = root->AddComponent<RateManager>();
  manager->canvas = cv;
  manager->canvasGroup = group;
  manager->btnBackdrop = backdrop;
  manager->container = look["Container"];
  manager->titleObject = look["Title"]->gameObject();
  manager->topPoint = look["TopPoint"];
  manager->starRow = look["Stars"];
  for (int i = 0; i < kStars; ++i) {
    const auto [star, on] = BuildStar(look["Stars"], i);
    manager->starsOn.emplace_back(on);
    auto* button = star->gameObject()->AddComponent<eng::Button>();
    star->gameObject()->AddComponent<ButtonScale>();
    button->onClick.AddListener(manager, [manager, i] { manager->OnStarClick(i); });
  }
  ui::Row(look["Stars"], kStarRow);
  eng::RectTransform* feedback = look["Feedback"];
  feedback->set_localScale({0, 0, 1});
  manager->feedbackObj = feedback->gameObject();

  manager->objSubmitGray = BuildSubmit(look["Container"], "SubmitGray", kSubmitGray);
  manager->objSubmitGreen = BuildSubmit(look["Container"], "SubmitGreen", ui::kGreen);
  manager->objSubmitGreen->SetActive(false);
  // Only the canvas is switched off; the object stays active, so Start and the review routines can
  // run while the popup is hidden.
  cv->set_enabled(false);
  return manager;
}

void RateManager::Start() {
  GameScenes::CheckWired(TypeName(), {{"Canvas", canvas},
                                      {"CanvasGroup", canvasGroup},
                                      {"Backdrop", btnBackdrop},
                                      {"Container", container},
                                      {"Title", titleObject},
                                      {"TopPoint", topPoint},
                                      {"Stars", starRow},
                                      {"Feedback", feedbackObj},
                                      {"SubmitGray", objSubmitGray},
                                      {"SubmitGreen", objSubmitGreen}});
  // Without force a failure here is silent and leaves _playReviewInfo empty. The handle is kept so
  // that LaunchReview can stop this request.
  _reviewRequest = eng::StartRoutine(this, InitReview(false));
}

void RateManager::OnDestroy() {
  sequence1.Kill();
  sequence2.Kill();
}

// Each call that gets past the country switch raises the saved number by one, whether or not the
// popup shows. With level_show_rate at 3, calls 1 and 2 only count, the third shows the popup and
// saves 4, and later calls no longer match unless the remote value changes.
void RateManager::ShowPopup(bool reShow) {
  const RemoteConfigControl& settings = *RemoteConfigControl::instance;
  if (settings.show_rate_off_country) return;
  const int n = eng::PlayerPrefs::GetInt(kDoneRateKey, 1);
  eng::Log::Error("log {}", n);
  if (n == settings.level_show_rate) {
    eng::Log::Error("log 2 {}", n);
    AdsManager::instance->SetDone();
    AdsManager::instance->HideMRECs();
    reShowMrec = reShow;

    objSubmitGray->SetActive(true);
    objSubmitGreen->SetActive(false);
    for (auto& star : starsOn) star->SetActive(false);
    showFB = false;
    canvas->set_enabled(true);
    container->set_anchoredPosition({0, kShownY - panelHeight});

    sequence1.Kill();
    canvasGroup->alpha = 0;
    sequence1 = eng::Tweens::Sequence()
                    .Append(eng::DOFade(canvasGroup.get(), 1, effectTime))
                    .Join(eng::DOAnchorPos(container.get(), {0, kShownY}, effectTime)
                              .SetEase(eng::Ease::Linear))
                    .OnComplete([this] {
                      // The backdrop gets its listener only once the slide-in has finished, so a
                      // tap on it during the slide does not close the popup.
                      btnBackdrop->onClick.AddListener(this, [this] { HidePopup(); });
                    });
  }
  eng::PlayerPrefs::SetInt(kDoneRateKey, n + 1);
}

void RateManager::HidePopup() {
  // Removed first so that a second tap cannot restart the slide-out; ShowPopup adds the listener
  // again after its next slide-in.
  btnBackdrop->onClick.RemoveAllListeners();
  sequence1.Kill();
  const eng::Vector2 out{container->anchoredPosition().x, kShownY - panelHeight};
  sequence1 =
      eng::Tweens::Sequence()
          .Append(eng::DOAnchorPos(container.get(), out, effectTime).SetEase(eng::Ease::Linear))
          .Join(eng::DOFade(canvasGroup.get(), 0, effectTime))
          .OnComplete([this] {
            // The canvas stays enabled until the slide ends, or the animation would not be seen.
            // The ad returns only after that, and only if ShowPopup was asked to bring it back.
            canvas->set_enabled(false);
            if (reShowMrec) {
              AdsManager::instance->ShowMRECsHandle();
              reShowMrec = false;
            }
          });
}

// The value is zero-based: 2 lights stars 0, 1 and 2. A tap on the fourth star sends 3 and opens
// the feedback; only the fifth, 4, goes to the review.
void RateManager::OnStarClick(int value) {
  objSubmitGreen->SetActive(true);
  objSubmitGray->SetActive(false);
  for (size_t i = 0; i < starsOn.size(); ++i) starsOn[i]->SetActive(static_cast<int>(i) <= value);
  if (value > 3)
    RateAndReview();
  else
    ShowFeedback();
}

// The star row spans 30 to 190 on the panel and the feedback reaches up to 130, so the row has to
// move. At topPoint, 330, it spans 250 to 410, over the title, which is therefore switched off.
// ShowPopup resets showFB, so the opening plays once per showing even if the player changes from
// two stars to three.
void RateManager::ShowFeedback() {
  if (showFB) return;
  showFB = true;
  feedbackObj->transform()->set_localScale({0, 0, 0});
  titleObject->SetActive(false);
  sequence2.Kill();
  sequence2 =
      eng::Tweens::Sequence()
          .Append(eng::DOMove(starRow.get(), topPoint->position(), effectTime)
                      .SetEase(eng::Ease::Linear))
          .Join(
              eng::DOScale(feedbackObj->transform(), 1.0f, effectTime).SetEase(eng::Ease::Linear));
}

// The review routine outlives the popup's closing, because HidePopup disables the canvas and
// leaves the object it runs on active.
void RateManager::RateAndReview() {
  eng::StartRoutine(this, LaunchReview());
  HidePopup();
}

// This coroutine holds the request until it ends, so the raw pointer in the wait condition stays
// valid. On failure _playReviewInfo is left unchanged, and only a forced request opens the store
// page.
eng::Routine RateManager::InitReview(bool force) {
  const auto request = sdk::Sdks::review().RequestReviewFlow();
  co_await eng::WaitUntil([op = request.get()] { return op->isDone; });
  if (ReviewFailed(request->error)) {
    if (force) DirectlyOpen();
    co_return;
  }
  _playReviewInfo = request->result;
}

eng::Routine RateManager::LaunchReview() {
  if (!_playReviewInfo) {
    // The early request may still be waiting; it is stopped so that it cannot store its own result
    // beside that of the forced one.
    _reviewRequest.Stop();
    co_await InitReview(true);
    // The forced request failed and opened the store page: launching without information
    // would only fail and open it a second time.
    if (!_playReviewInfo) co_return;
  }
  const auto launch = sdk::Sdks::review().LaunchReviewFlow(_playReviewInfo);
  co_await eng::WaitUntil([op = launch.get()] { return op->isDone; });
  // The information serves one launch, whatever its outcome; a later launch has to request it
  // again.
  _playReviewInfo.reset();
  if (ReviewFailed(launch->error)) DirectlyOpen();
}

void RateManager::DirectlyOpen() {
  sdk::Sdks::platform().OpenUrl(std::string(kStoreAppPage) +
                                "?id=" + eng::Engine::Current().app().identifier);
}

void ButtonScale::Awake() {
  if (!_tfTarget) _tfTarget = transform();
  _tfTarget->set_localScale({_scaleValue.x, _scaleValue.x, _scaleValue.x});
}

// The speed is fixed, not the time: going from 1.0 to 1.1 at speed 1 takes 0.1 seconds, while a
// release caught at 1.05 needs only 0.05. The old tween is killed first so that two do not drive
// the same scale.
void ButtonScale::ScaleTo(float scale) {
  _tween.Kill();
  const float duration = std::abs(scale - _tfTarget->localScale().x) / _scaleSpeed;
  _tween = eng::DOScale(_tfTarget.get(), scale, duration).SetUpdate(true);
}

void ButtonScale::OnPointerDown(eng::PointerEventData&) {
  _isDown = true;
  ScaleTo(_scaleValue.y);
}

void ButtonScale::OnPointerUp(eng::PointerEventData&) {
  _isDown = false;
  ScaleTo(_scaleValue.x);
}

void ButtonScale::OnPointerEnter(eng::PointerEventData&) {
  if (_isDown) ScaleTo(_scaleValue.y);
}

// _isDown stays true when the pointer slides off, so sliding back on while still holding scales
// the button up again.
void ButtonScale::OnPointerExit(eng::PointerEventData&) {
  if (_isDown) ScaleTo(_scaleValue.x);
}

}  // namespace OM::Rate

// Passing false means that closing this popup does not bring the ad back.
void OMRate::CallRatePopup() {
  eng::GameObject* popup = eng::Instantiate(popupTemplate.get(), canvasTrans.get());
  if (auto* manager = popup->GetComponent<OM::Rate::RateManager>()) manager->ShowPopup(false);
}
