#include "game/ads/mrec_collap/mrec_collap_manager.h"

#include "engine/async/delayed.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "game/ads/ads_manager.h"
#include "uikit/ui_build.h"

namespace ui = GameScenes::ui;

namespace {

AdsManager* Ads() { return AdsManager::instance.get(); }

// The rectangle is 300 x 250 density-independent units at the bottom of the screen.
constexpr float kDensity = 2.625f;
constexpr float kBorder = 24;

}  // namespace

MRECCollapManager* MRECCollapManager::Create() {
  eng::Canvas* canvas = eng::UI::CreateCanvas("MRECCollap", kSortingOrder);
  eng::GameObject* root = canvas->gameObject();
  eng::Engine::Current().DontDestroyOnLoad(root);

  // Around the rectangle on its sides and top: the rectangle sits on the screen's bottom edge.
  eng::RectTransform* frame =
      ui::Rect(canvas->transform(), {.name = "MrecView",
                                     .size = {AdsManager::MRECX_DP * kDensity + 2 * kBorder,
                                              AdsManager::MRECY_DP * kDensity + kBorder},
                                     .anchor = {0.5f, 0},
                                     .color = {{0.1f, 0.1f, 0.12f, 0.85f}}});
  ui::AddText(ui::Full(frame, "Label"),
              {.text = "Ad", .fontSize = 48, .color = eng::Color::white()});
  eng::RectTransform* close = ui::Rect(frame, {.name = "BtnClose",
                                               .size = {96, 96},
                                               .anchor = {1, 1},
                                               .pivot = {{1, 0}},
                                               .color = {{0.2f, 0.2f, 0.22f, 1}}});
  auto* button = close->gameObject()->AddComponent<eng::Button>();
  ui::AddText(ui::Full(close, "Text"),
              {.text = "X", .fontSize = 56, .color = eng::Color::white(), .bold = true});
  frame->gameObject()->SetActive(false);

  // Wired before its creation hooks run, as scene data would be.
  root->SetActive(false);
  auto* manager = root->AddComponent<MRECCollapManager>();
  manager->_mrecView = frame->gameObject();
  manager->_btnClose = button;
  root->SetActive(true);
  return manager;
}

void MRECCollapManager::OnEnable() {
  if (bound_) return;
  if (eng::Button* b = _btnClose.get()) {
    b->onClick.AddListener(this, [this] { HideCollap(); });
    bound_ = true;
  }
}

void MRECCollapManager::ShowCollap() {
  AdsManager* ads = Ads();
  if (ads) ads->HideMRECs();
  if (ads && ads->isDebug) return;
  if (!AdsManager::Remote(&RemoteConfigControl::mrec_collap_ad_on_off)) {
    if (ads) ads->ShowBanner();
    return;
  }
  // Not cancelled by a stop: a start always ends in a show.
  eng::Delayed::CallRealtime(this, kShowDelay, [this] {
    SetViewActive(true);
    if (AdsManager* a = Ads()) a->ShowMRECsBottom();
    SetHideCollapByTime();
    SetReloadCollapByTime();
  });
}

void MRECCollapManager::HideCollap() {
  // Folded, only the reload timer runs: a fold by the close button is not followed by a
  // second one from the hide timer.
  hideTimer_.Stop();
  SetViewActive(false);
  if (AdsManager* ads = Ads()) {
    ads->HideMRECs();
    ads->ShowBannerOnly();
  }
  SetReloadCollapByTime();
}

void MRECCollapManager::HideAndStopCollap() {
  SetViewActive(false);
  if (AdsManager* ads = Ads()) ads->HideMRECs();
  reloadTimer_.Stop();
  hideTimer_.Stop();
}

void MRECCollapManager::SetHideCollapByTime() {
  hideTimer_.Stop();
  hideTimer_ = eng::StartRoutine(this, IShowCollap());
}

void MRECCollapManager::SetReloadCollapByTime() {
  reloadTimer_.Stop();
  reloadTimer_ = eng::StartRoutine(this, IReloadCollap());
}

eng::Routine MRECCollapManager::IShowCollap() {
  co_await eng::WaitForSeconds(AdsManager::Remote(&RemoteConfigControl::mrec_collap_life_time));
  hideTimer_ = {};  // this routine is ending; HideCollap must not stop it from inside
  HideCollap();
}

eng::Routine MRECCollapManager::IReloadCollap() {
  co_await eng::WaitForSeconds(AdsManager::Remote(&RemoteConfigControl::time_refresh_mrec_collap));
  ShowCollap();
}

bool MRECCollapManager::IsViewShown() const {
  const eng::GameObject* v = _mrecView.get();
  return v && v->activeSelf();
}

void MRECCollapManager::SetViewActive(bool active) {
  if (eng::GameObject* v = _mrecView.get()) v->SetActive(active);
}
