#include "game/ads/rating/rate_manager.h"

#include <cmath>
#include <string>

#include "engine/platform/prefs.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/tween/tween_ui.h"
#include "game/ads/ads_manager.h"
#include "game/ads/remote_config/remote_config_control.h"
#include "game/ads/startup/overlay_ui.h"
#include "game/core/service_locator.h"
#include "sdk/sdks.h"

namespace OM::Rate {

namespace {

bool ReviewFailed(sdk::ReviewErrorCode error) { return error != sdk::ReviewErrorCode::NoError; }

}  // namespace

RateManager* RateManager::Create() {
  using namespace OverlayUi;
  eng::Canvas* cv = eng::UI::CreateCanvas("RatePopup", kSortingOrder);
  eng::GameObject* root = cv->gameObject();
  root->AddComponent<DDOL>();
  auto* group = root->AddComponent<eng::CanvasGroup>();
  group->alpha = 0;

  eng::RectTransform* backdropRect = eng::UI::CreateElement("Backdrop", cv->transform());
  backdropRect->StretchToParent();
  Fill(backdropRect, {0, 0, 0, 0.6f});
  auto* backdrop = backdropRect->gameObject()->AddComponent<eng::Button>();
  backdrop->transition = eng::SelectionTransition::None;

  // The panel rests on the bottom edge and slides in from below.
  eng::RectTransform* panel = eng::UI::CreateElement("Container", cv->transform());
  panel->set_anchorMin({0.5f, 0});
  panel->set_anchorMax({0.5f, 0});
  panel->set_pivot({0.5f, 0});
  panel->set_sizeDelta({1080, 852});
  Fill(panel, kPaper);

  auto* manager = root->AddComponent<RateManager>();
  manager->canvas = cv;
  manager->canvasGroup = group;
  manager->btnBackdrop = backdrop;
  manager->container = panel;

  eng::RectTransform* title = Element("Title", panel, {0, 300}, {900, 180});
  Label(title, "Enjoying the game?\nTap a star to rate it!", 52, kInk)->bold = true;
  manager->titleObject = title->gameObject();

  eng::RectTransform* top = Element("TopPoint", panel, {0, 330}, {10, 10});
  manager->topPoint = top;

  eng::RectTransform* row = Element("Stars", panel, {0, 110}, {900, 160});
  manager->starRow = row;
  for (int i = 0; i < 5; ++i) {
    eng::RectTransform* star =
        Element("Star" + std::to_string(i + 1), row, {-340.0f + 170.0f * i, 0}, {150, 150});
    Fill(star, {1, 1, 1, 0});
    Label(Element("Off", star, {0, 0}, {150, 150}), "\u2605", 120, {0.75f, 0.75f, 0.75f, 1});
    eng::RectTransform* on = Element("On", star, {0, 0}, {150, 150});
    Label(on, "\u2605", 120, {1, 0.8f, 0.1f, 1});
    on->gameObject()->SetActive(false);
    manager->starsOn.emplace_back(on->gameObject());
    auto* button = star->gameObject()->AddComponent<eng::Button>();
    star->gameObject()->AddComponent<ButtonScale>();
    button->onClick.AddListener(manager, [manager, i] { manager->OnStarClick(i); });
  }

  eng::RectTransform* feedback = Element("Feedback", panel, {0, -60}, {900, 260});
  Fill(feedback, {0.93f, 0.9f, 0.95f, 1});
  Label(Element("Text", feedback, {0, 0}, {860, 220}),
        "Thank you! Tell us how we can make the game better for you.", 40, kInk);
  feedback->set_localScale({0, 0, 1});
  manager->feedbackObj = feedback->gameObject();

  const char* submitNames[] = {"SubmitGray", "SubmitGreen"};
  const eng::Color submitColors[] = {{0.7f, 0.7f, 0.7f, 1}, kGreen};
  for (int i = 0; i < 2; ++i) {
    eng::RectTransform* submit = Element(submitNames[i], panel, {0, -300}, {420, 120});
    Fill(submit, submitColors[i]);
    Label(Element("Label", submit, {0, 0}, {420, 120}), "Submit", 48, {1, 1, 1, 1})->bold = true;
    (i == 0 ? manager->objSubmitGray : manager->objSubmitGreen) = submit->gameObject();
  }
  manager->objSubmitGreen->SetActive(false);
  cv->set_enabled(false);
  return manager;
}

void RateManager::Start() { _reviewRequest = eng::StartRoutine(this, InitReview(false)); }

void RateManager::OnDestroy() {
  sequence1.Kill();
  sequence2.Kill();
}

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
    container->set_anchoredPosition({0, -panelHeight});

    sequence1.Kill();
    canvasGroup->alpha = 0;
    sequence1 =
        eng::Tweens::Sequence()
            .Append(eng::DOFade(canvasGroup.get(), 1, effectTime))
            .Join(eng::DOAnchorPos(container.get(), {0, 0}, effectTime).SetEase(eng::Ease::Linear))
            .OnComplete(
                [this] { btnBackdrop->onClick.AddListener(this, [this] { HidePopup(); }); });
  }
  eng::PlayerPrefs::SetInt(kDoneRateKey, n + 1);
}

void RateManager::HidePopup() {
  btnBackdrop->onClick.RemoveAllListeners();
  sequence1.Kill();
  const eng::Vector2 out{container->anchoredPosition().x, -panelHeight};
  sequence1 =
      eng::Tweens::Sequence()
          .Append(eng::DOAnchorPos(container.get(), out, effectTime).SetEase(eng::Ease::Linear))
          .Join(eng::DOFade(canvasGroup.get(), 0, effectTime))
          .OnComplete([this] {
            canvas->set_enabled(false);
            if (reShowMrec) {
              AdsManager::instance->ShowMRECsHandle();
              reShowMrec = false;
            }
          });
}

void RateManager::OnStarClick(int value) {
  objSubmitGreen->SetActive(true);
  objSubmitGray->SetActive(false);
  for (size_t i = 0; i < starsOn.size(); ++i) starsOn[i]->SetActive(static_cast<int>(i) <= value);
  if (value > 3)
    RateAndReview();
  else
    ShowFeedback();
}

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

void RateManager::RateAndReview() {
  eng::StartRoutine(this, LaunchReview());
  HidePopup();
}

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
    _reviewRequest.Stop();
    co_await InitReview(true);
    // The forced request failed and opened the store page: launching without information
    // would only fail and open it a second time.
    if (!_playReviewInfo) co_return;
  }
  const auto launch = sdk::Sdks::review().LaunchReviewFlow(_playReviewInfo);
  co_await eng::WaitUntil([op = launch.get()] { return op->isDone; });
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

void ButtonScale::OnPointerExit(eng::PointerEventData&) {
  if (_isDown) ScaleTo(_scaleValue.x);
}

}  // namespace OM::Rate

void OMRate::CallRatePopup() {
  eng::GameObject* popup = eng::Instantiate(popupTemplate.get(), canvasTrans.get());
  if (auto* manager = popup->GetComponent<OM::Rate::RateManager>()) manager->ShowPopup(false);
}
