#include "game/ads/app_open/break_ads_popup.h"

#include "engine/async/delayed.h"
#include "engine/tween/tween_ui.h"
#include "game/ads/ads_manager.h"
#include "game/ads/app_open/app_open_ad_manager.h"
#include "game/ads/mrec_collap/mrec_collap_manager.h"

namespace {

eng::Text* AddLabel(eng::Transform* parent, const std::string& text, int size) {
  eng::RectTransform* rt = eng::UI::CreateElement("Text", parent);
  rt->set_sizeDelta({900, 160});
  auto* label = rt->gameObject()->AddComponent<eng::Text>();
  label->text = text;
  label->fontSize = size;
  label->bold = true;
  label->alignment = eng::TextAnchor::MiddleCenter;
  label->raycastTarget = false;
  return label;
}

void AddBackdrop(eng::Transform* parent, eng::Color color) {
  eng::RectTransform* rt = eng::UI::CreateElement("Backdrop", parent);
  rt->StretchToParent();
  rt->gameObject()->AddComponent<eng::Image>()->color = color;
}

}  // namespace

// ---- BreakAdsAOAPopup ----

BreakAdsAOAPopup* BreakAdsAOAPopup::Create() {
  eng::Canvas* canvas = eng::UI::CreateCanvas("BreakAdsAOAPopup", kSortingOrder);
  eng::GameObject* go = canvas->gameObject();
  eng::Engine::Current().DontDestroyOnLoad(go);
  auto* group = go->AddComponent<eng::CanvasGroup>();
  AddBackdrop(canvas->transform(), {0, 0, 0, 0.8f});
  eng::Text* label = AddLabel(canvas->transform(), "Ad break (3s)", 72);
  label->color = eng::Color::white();
  auto* popup = go->AddComponent<BreakAdsAOAPopup>();
  popup->_txtText = label;
  popup->_canvasGroup = group;
  popup->SetShowCanvas(false);
  return popup;
}

void BreakAdsAOAPopup::OnShow() {
  SetShowCanvas(true);
  ShowAds();
}

void BreakAdsAOAPopup::ShowAds() {
  if (!AdsManager::Remote(&RemoteConfigControl::open_ad_on_off)) {
    SetShowCanvas(false);
    return;
  }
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

void BreakAdsAOAPopup::SetShowCanvas(bool isShow) {
  eng::CanvasGroup* group = _canvasGroup.get();
  if (!group) return;
  group->alpha = isShow ? 1.f : 0.f;
  group->interactable = isShow;
  group->blocksRaycasts = isShow;
}

void BreakAdsAOAPopup::OnHide() { SetShowCanvas(false); }

const std::string& BreakAdsAOAPopup::text() const {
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
  eng::RectTransform* root = eng::UI::CreateElement("BreakAdsPopup", parent);
  root->StretchToParent();
  eng::GameObject* go = root->gameObject();
  auto* group = go->AddComponent<eng::CanvasGroup>();
  AddBackdrop(root, {0, 0, 0, 0.7f});

  eng::RectTransform* ring = eng::UI::CreateElement("Round", root);
  ring->set_sizeDelta({260, 260});
  ring->set_anchoredPosition({0, 120});
  auto* img = ring->gameObject()->AddComponent<eng::Image>();
  img->type = eng::ImageType::Filled;
  img->fillMethod = eng::FillMethod::Radial360;
  img->fillAmount = 0;
  img->color = {1, 0.8f, 0.2f, 1};
  eng::Text* label = AddLabel(root, "Ad break (3s)", 64);

  eng::RectTransform* btnRt = eng::UI::CreateElement("ConfirmButton", root);
  btnRt->set_sizeDelta({420, 140});
  btnRt->set_anchoredPosition({0, -260});
  btnRt->gameObject()->AddComponent<eng::Image>()->color = {0.2f, 0.7f, 0.3f, 1};
  auto* btn = btnRt->gameObject()->AddComponent<eng::Button>();
  AddLabel(btnRt, "OK", 56);

  auto* popup = go->AddComponent<BreakAdsPopup>();
  popup->CanvasGroup = group;
  popup->_txtText = label;
  popup->_roundImg = img;
  popup->_confirmBtn = btn;
  group->alpha = 0;
  group->interactable = false;
  group->blocksRaycasts = false;
  return popup;
}

void BreakAdsPopup::OnInit(UIManager* manager) {
  PopupBase::OnInit(manager);
  if (eng::Button* b = _confirmBtn.get())
    b->onClick.AddListener(this, [this] { OnclickConfirm(); });
}

void BreakAdsPopup::OnShow() {
  if (eng::Image* img = _roundImg.get()) img->fillAmount = 0;
  PopupBase::OnShow();
  ShowAds();
}

void BreakAdsPopup::ShowAds() {
  if (eng::Text* t = _txtText.get()) t->text = "Ad break (3s)";
  eng::DOFillAmount(_roundImg.get(), 1, 2);
  eng::Ref<BreakAdsPopup> self(this);
  int count = 5;
  eng::Tweens::To([count]() mutable { return count; },
                  [self](int v) {
                    if (BreakAdsPopup* p = self.get())
                      if (eng::Text* t = p->_txtText.get()) t->text = std::to_string(v);
                  },
                  0, 2)
      .SetUpdate(true)
      .SetTarget(this)
      .OnComplete([self] {
        if (BreakAdsPopup* p = self.get()) p->PassGate("break_ads");
      });
}

void BreakAdsPopup::OnclickConfirm() { PassGate("confirm_click"); }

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
