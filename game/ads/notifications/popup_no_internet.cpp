#include "game/ads/notifications/popup_no_internet.h"

#include <stdexcept>

#include "game/ads/startup/overlay_ui.h"
#include "game/core/service_locator.h"
#include "game/framework/framework_utility.h"
#include "sdk/sdks.h"

namespace {

bool IsReachable() {
  return eng::Engine::Current().app().internetReachability !=
         eng::NetworkReachability::NotReachable;
}

void OpenWifiSettings() {
  try {
    if (!sdk::Sdks::platform().OpenWifiSettings())
      throw std::runtime_error("the Wi-Fi settings could not be opened");
  } catch (const std::exception& e) {
    FrameWorkUtility::Log(e);
  }
}

}  // namespace

PopupNointernet* PopupNointernet::Create() {
  using namespace OverlayUi;
  eng::Canvas* canvas = eng::UI::CreateCanvas("PopupNointernet", kSortingOrder);
  eng::GameObject* go = canvas->gameObject();
  go->SetActive(false);  // wired before its creation hook runs
  go->AddComponent<DDOL>();
  auto* group = go->AddComponent<eng::CanvasGroup>();

  eng::RectTransform* blockerRect = eng::UI::CreateElement("Blocker", canvas->transform());
  blockerRect->StretchToParent();
  eng::Image* blocker = Fill(blockerRect, {0, 0, 0, 0.75f});

  eng::RectTransform* panel = Element("Panel", canvas->transform(), {0, 0}, {860, 560});
  Fill(panel, kPaper);
  Label(Element("Title", panel, {0, 170}, {780, 100}), "No internet connection!", 56, kInk)->bold =
      true;
  Label(Element("Message", panel, {0, 40}, {780, 140}),
        "Please check your network settings and try again.", 38, kInk);
  eng::RectTransform* okRect = Element("BtnOk", panel, {0, -170}, {360, 120});
  Fill(okRect, kGreen);
  auto* ok = okRect->gameObject()->AddComponent<eng::Button>();
  Label(Element("Label", okRect, {0, 0}, {360, 120}), "OK", 48, {1, 1, 1, 1})->bold = true;

  auto* popup = go->AddComponent<PopupNointernet>();
  popup->_canvasGroup = group;
  popup->btnOk = ok;
  popup->_cv = canvas;
  popup->_gr = blocker;
  go->SetActive(true);
  return popup;
}

void PopupNointernet::Awake() {
  btnOk->onClick.AddListener(this, [this] { OnBtnOkClicked(); });
  OnHide();
  _cv->set_enabled(false);
  _gr->set_enabled(false);
}

void PopupNointernet::Update() {
  if (isShow && IsReachable()) OnHide();
  if (!IsReachable() && !isShow) OnShow();
}

void PopupNointernet::OnShow() {
  if (isShow) return;
  _cv->set_enabled(true);
  _gr->set_enabled(true);
  isShow = true;
  FrameWorkUtility::SetActive(_canvasGroup.get(), true, 0);
}

void PopupNointernet::OnHide() {
  if (!isShow) return;
  isShow = false;
  FrameWorkUtility::SetActive(_canvasGroup.get(), false, 0);
  _cv->set_enabled(false);
  _gr->set_enabled(false);
}

void PopupNointernet::OnBtnOkClicked() { OpenWifiSettings(); }

void PopupInternetConnection::Awake() {
  btnOk->onClick.AddListener(this, [this] { OnBtnOkClicked(); });
}

void PopupInternetConnection::Update() {
  if (isShow && IsReachable()) OnHide();
  if (!IsReachable() && !isShow) OnShow();
}

void PopupInternetConnection::OnShow() {
  isShow = true;
  contentGO->SetActive(true);
}

void PopupInternetConnection::OnHide() {
  isShow = false;
  contentGO->SetActive(false);
}

void PopupInternetConnection::OnBtnOkClicked() { OpenWifiSettings(); }
