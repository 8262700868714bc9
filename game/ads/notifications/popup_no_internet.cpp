/*
 * Polls the device's network state each frame and covers the game with a blocking panel while it
 * is offline. Create builds the canvas and fills in the references, then activates the object so
 * that Awake can wire the button; from then on Update drives OnShow and OnHide, with isShow
 * holding the current state. Hiding disables the canvas and the blocker but not the object, so the
 * polling goes on. The OK button opens the Wi-Fi settings and leaves the panel up until a network
 * is reported.
 */
#include "game/ads/notifications/popup_no_internet.h"

#include <stdexcept>

#include "game/core/service_locator.h"
#include "game/framework/framework_utility.h"
#include "uikit/ui_build.h"
#include "uikit/wiring.h"
#include "sdk/sdks.h"

namespace {

namespace ui = GameScenes::ui;

// Every state other than NotReachable counts as a network. This reads the reported state and sends
// no request.
bool IsReachable() {
  return eng::Engine::Current().app().internetReachability !=
         eng::NetworkReachability::NotReachable;
}

// A false result is turned into an exception so that both kinds of failure end in the one log call
// instead of reaching the click handler.
void OpenWifiSettings() {
  try {
    if (!sdk::Sdks::platform().OpenWifiSettings())
      throw std::runtime_error("the Wi-Fi settings could not be opened");
  } catch (const std::exception& e) {
    FrameWorkUtility::Log(e);
  }
}

const ui::LookRow kNoInternetLook[] = {
    {"", {.name = "Blocker", .color = {{0, 0, 0, 0.75f}}, .stretch = true}},
    {"", {.name = "Panel", .size = {860, 560}, .color = ui::kPaper}},
    {"Panel",
     {.name = "Title", .pos = {0, 170}, .size = {780, 100}},
     ui::TextStyle{.text = "No internet connection!", .fontSize = 56, .bold = true}},
    {"Panel",
     {.name = "Message", .pos = {0, 40}, .size = {780, 140}},
     ui::TextStyle{.text = "Please check your network settings and try again.", .fontSize = 38}},
    {"Panel", {.name = "BtnOk", .pos = {0, -170}, .size = {360, 120}, .color = ui::kGreen}},
};

}  // namespace

PopupNointernet* PopupNointernet::Create() {
  eng::Canvas* canvas = eng::UI::CreateCanvas("PopupNointernet", kSortingOrder);
  eng::GameObject* go = canvas->gameObject();
  go->SetActive(false);  // wired before its creation hook runs
  go->AddComponent<DDOL>();
  auto* group = go->AddComponent<eng::CanvasGroup>();
  const ui::Look look = ui::BuildLook(canvas->transform(), kNoInternetLook);
  auto* ok = look["BtnOk"]->gameObject()->AddComponent<eng::Button>();
  ui::Label(look["BtnOk"], {.name = "Label", .size = {360, 120}},
            {.text = "OK", .fontSize = 48, .color = eng::Color::white(), .bold = true});

  auto* popup = go->AddComponent<PopupNointernet>();
  popup->_canvasGroup = group;
  popup->btnOk = ok;
  popup->_cv = canvas;
  popup->_gr = look.Get<eng::Image>("Blocker");
  // Activation lets Awake run, and Awake uses btnOk, _cv and _gr at once, so they must be set
  // before this line.
  go->SetActive(true);
  return popup;
}

void PopupNointernet::Awake() {
  GameScenes::CheckWired(TypeName(),
      {{"CanvasGroup", _canvasGroup}, {"BtnOk", btnOk}, {"Canvas", _cv}, {"Blocker", _gr}});
  btnOk->onClick.AddListener(this, [this] { OnBtnOkClicked(); });
  OnHide();
  // OnHide does nothing while isShow is false, so the first hiding is done here directly.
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

// contentGO has to be an object other than the one holding this component: Update must keep
// running while it is inactive.
void PopupInternetConnection::OnShow() {
  isShow = true;
  contentGO->SetActive(true);
}

void PopupInternetConnection::OnHide() {
  isShow = false;
  contentGO->SetActive(false);
}

void PopupInternetConnection::OnBtnOkClicked() { OpenWifiSettings(); }
