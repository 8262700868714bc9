/*
 * Runs two countdown overlays that lead to a full-screen ad. The app-open overlay sits on a canvas
 * that survives scene loads; OnShow reveals it and, after three real seconds, it asks
 * AdServices::AppOpen() for an ad and hides once that gate continues. The interstitial popup
 * belongs to a UI manager and reaches AdsManager through PassGate, either at the end of its tween
 * or from its button. Both hand the gate a continuation that holds an eng::Ref, because the popup
 * may be destroyed before the ad ends.
 */
#include "game/ads/app_open/break_ads_popup.h"

#include "engine/async/delayed.h"
#include "engine/tween/tween_ui.h"
#include "game/ads/ads_manager.h"
#include "game/ads/app_open/app_open_ad_manager.h"
#include "game/ads/mrec_collap/mrec_collap_manager.h"
#include "uikit/ui_build.h"
#include "uikit/wiring.h"

namespace {

namespace ui = GameScenes::ui;

// The countdown line of both popups, and the button label.
const ui::Node kTextNode{.name = "Text", .size = {900, 160}};
ui::TextStyle BoldWhite(const char* text, int fontSize) {
  return {.text = text, .fontSize = fontSize, .color = eng::Color::white(), .bold = true};
}

// Create looks up Round, Text and ConfirmButton by these names, so a rename has to be made in both
// places.
const ui::LookRow kBreakLook[] = {
    {"", {.name = "Backdrop", .color = {{0, 0, 0, 0.7f}}, .stretch = true}},
    {"", {.name = "Round", .pos = {0, 120}, .size = {260, 260}, .color = {{1, 0.8f, 0.2f, 1}}}},
    {"", kTextNode, BoldWhite("Ad break (3s)", 64)},
    {"",
     {.name = "ConfirmButton",
      .pos = {0, -260},
      .size = {420, 140},
      .color = {{0.2f, 0.7f, 0.3f, 1}}}},
};

}  // namespace

// ---- BreakAdsAOAPopup ----

BreakAdsAOAPopup* BreakAdsAOAPopup::Create() {
  eng::Canvas* canvas = eng::UI::CreateCanvas("BreakAdsAOAPopup", kSortingOrder);
  eng::GameObject* go = canvas->gameObject();
  eng::Engine::Current().DontDestroyOnLoad(go);
  auto* group = go->AddComponent<eng::CanvasGroup>();
  ui::Rect(canvas->transform(), {.name = "Backdrop", .color = {{0, 0, 0, 0.8f}}, .stretch = true});
  eng::Text* label = ui::Label(canvas->transform(), kTextNode, BoldWhite("Ad break (3s)", 72));
  auto* popup = go->AddComponent<BreakAdsAOAPopup>();
  popup->_txtText = label;
  popup->_canvasGroup = group;
  // Needs _canvasGroup assigned above: without it SetShowCanvas returns early and the new overlay
  // stays visible.
  popup->SetShowCanvas(false);
  return popup;
}

void BreakAdsAOAPopup::OnShow() {
  SetShowCanvas(true);
  ShowAds();
}

void BreakAdsAOAPopup::ShowAds() {
  // OnShow has already made the overlay visible, so the switched-off path has to hide it again.
  if (!AdsManager::Remote(&RemoteConfigControl::open_ad_on_off)) {
    SetShowCanvas(false);
    return;
  }
  // Folds the rectangle back to the banner and restarts its reload wait, so its cycle goes on
  // after the break.
  if (MRECCollapManager* collap = MRECCollapManager::Instance()) collap->HideCollap();
  // A countdown still running is replaced, so the gate is asked once per ad break.
  for (const eng::RoutineHandle& h : steps_) h.Stop();
  SetText("Ad break (3s)");
  // All three steps count from now, in real time, whatever the time scale.
  steps_ = {
      eng::Delayed::CallRealtime(this, 1, [this] { SetText("Ad break (2s)"); }),
      eng::Delayed::CallRealtime(this, 2, [this] { SetText("Ad break (1s)"); }),
      eng::Delayed::CallRealtime(this, 3,
                                 [this] {
                                   eng::Ref<BreakAdsAOAPopup> self(this);
                                   AdServices::AppOpen().ShowAdIfAvailable([self] {
                                     if (BreakAdsAOAPopup* p = self.get()) p->SetShowCanvas(false);
                                   });
                                 }),
  };
}

// Hides by alpha and leaves the object active. blocksRaycasts has to change with it, or the
// invisible full-screen backdrop would still swallow the game's touches. IsShowing reads alpha
// back, so there is no second flag to keep in step.
void BreakAdsAOAPopup::SetShowCanvas(bool isShow) {
  eng::CanvasGroup* group = _canvasGroup.get();
  if (!group) return;
  group->alpha = isShow ? 1.f : 0.f;
  group->interactable = isShow;
  group->blocksRaycasts = isShow;
}

void BreakAdsAOAPopup::OnHide() { SetShowCanvas(false); }

const std::string& BreakAdsAOAPopup::text() const {
  // The function returns a reference, so the fallback for a missing label must outlive the call.
  static const std::string none;
  const eng::Text* t = _txtText.get();
  return t ? t->text : none;
}

bool BreakAdsAOAPopup::IsShowing() const {
  const eng::CanvasGroup* group = _canvasGroup.get();
  return group && group->alpha > 0;
}

void BreakAdsAOAPopup::SetText(const std::string& text) {
  if (eng::Text* t = _txtText.get()) t->text = text;
}

// ---- BreakAdsPopup ----

BreakAdsPopup* BreakAdsPopup::Create(eng::Transform* parent) {
  eng::RectTransform* root = ui::Full(parent, "BreakAdsPopup");
  eng::GameObject* go = root->gameObject();
  auto* group = go->AddComponent<eng::CanvasGroup>();
  const ui::Look look = ui::BuildLook(root, kBreakLook);
  auto* ring = look.Get<eng::Image>("Round");
  ring->type = eng::ImageType::Filled;
  ring->fillMethod = eng::FillMethod::Radial360;
  ring->fillAmount = 0;
  auto* label = look.Get<eng::Text>("Text");
  auto* confirm = look["ConfirmButton"]->gameObject()->AddComponent<eng::Button>();
  ui::Label(look["ConfirmButton"], kTextNode, BoldWhite("OK", 56));

  auto* popup = go->AddComponent<BreakAdsPopup>();
  popup->CanvasGroup = group;
  popup->_txtText = label;
  popup->_roundImg = ring;
  popup->_confirmBtn = confirm;
  group->alpha = 0;
  group->interactable = false;
  group->blocksRaycasts = false;
  return popup;
}

void BreakAdsPopup::OnInit(UIManager* manager) {
  PopupBase::OnInit(manager);
  GameScenes::CheckWired(TypeName(), {{"Text", _txtText}, {"Round", _roundImg}, {"ConfirmButton", _confirmBtn}});
  _confirmBtn->onClick.AddListener(this, [this] { OnclickConfirm(); });
}

void BreakAdsPopup::OnShow() {
  // The last countdown left the ring at 1; it is emptied before the base class shows the popup.
  _roundImg->fillAmount = 0;
  PopupBase::OnShow();
  ShowAds();
}

void BreakAdsPopup::ShowAds() {
  _txtText->text = "Ad break (3s)";
  eng::DOFillAmount(_roundImg.get(), 1, 2);
  eng::Ref<BreakAdsPopup> self(this);
  int count = 5;
  // The getter supplies only the starting value, and count itself stays 5. Five steps in 2 s make
  // about 0.4 s a number; the opening text lasts until the setter first runs.
  eng::Tweens::To([count]() mutable { return count; },
                  [self](int v) {
                    if (BreakAdsPopup* p = self.get()) p->_txtText->text = std::to_string(v);
                  },
                  0, 2)
      .SetUpdate(true)
      .SetTarget(this)
      .OnComplete([self] {
        if (BreakAdsPopup* p = self.get()) p->PassGate("break_ads");
      });
}

void BreakAdsPopup::OnclickConfirm() { PassGate("confirm_click"); }

// Both ways out of the popup end here and differ only in the placement name. With no AdsManager
// alive the hide runs at once, so the popup can't stay up for want of a gate.
void BreakAdsPopup::PassGate(const std::string& placement) {
  eng::Ref<BreakAdsPopup> self(this);
  auto hide = [self] {
    if (BreakAdsPopup* p = self.get()) p->OnHide();
  };
  if (AdsManager* ads = AdsManager::instance.get()) {
    ads->ShowAdUnit(hide, placement, false);
  } else {
    hide();
  }
}

void BreakAdsPopup::OnHide() { PopupBase::OnHide(); }
