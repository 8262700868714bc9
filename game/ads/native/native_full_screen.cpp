/*
 * Shows a full-screen ad overlay that can be closed only after a countdown, then lets the caller
 * go on. A request enters through the canvas manager, which passes it to the overlay or runs the
 * action at once. The overlay stores the action, hides a visible medium rectangle, starts the
 * countdown and shows itself; the close button undoes these steps and runs the action. The popup
 * variant at the end shares the countdown steps and helpers but is shown and hidden by its base
 * class.
 */
#include "game/ads/native/native_full_screen.h"

#include "engine/async/delayed.h"
#include "game/ads/ads_manager.h"
#include "game/ads/native/immersive_ads.h"
#include "game/framework/framework_utility.h"
#include "uikit/ui_build.h"
#include "uikit/wiring.h"

namespace {

namespace ui = GameScenes::ui;

constexpr int kCountdownSeconds = 3;
constexpr float kFirstImmersiveLoad = 5;  // real seconds after the overlay is created

// Asked again on each request, so a changed remote value counts from the next one on.
bool OverlayOn() { return AdsManager::Remote(&RemoteConfigControl::fullscreen_native_on_off); }

void Run(std::function<void()>& action) {
  // The slot is emptied before the call, so an action cannot run twice and one stored during the
  // call is not wiped afterwards.
  std::function<void()> run = std::exchange(action, nullptr);
  if (run) eng::Guarded("native overlay continuation", run);
}

void SetObjectActive(const eng::Ref<eng::GameObject>& go, bool active) {
  if (eng::GameObject* g = go.get()) g->SetActive(active);
}

void SetButtonVisible(const eng::Ref<eng::Button>& button, bool visible) {
  if (eng::Button* b = button.get()) b->gameObject()->SetActive(visible);
}

// The overlay's badges over the immersive ad: the "Ad" tag, the countdown and, once it has run
// out, the close button in the countdown's place.
ui::TextStyle Badge(const char* text, eng::Color color) {
  return {.text = text, .fontSize = 64, .color = color, .bold = true};
}
const ui::LookRow kOverlayLook[] = {
    {"", {.name = "ImmersiveAd", .pos = {0, 100}, .size = {1000, 526}}},
    {"", {.name = "AdTag", .pos = {-440, 880}, .size = {120, 64}, .color = {{1, 0.8f, 0.1f, 1}}}},
    {"AdTag",
     {.name = "Text", .stretch = true},
     ui::TextStyle{.text = "Ad", .fontSize = 40, .color = eng::Color::black(), .bold = true}},
    {"", {.name = "Timer", .pos = {420, 860}, .size = {120, 120}, .color = {{0, 0, 0, 0.6f}}}},
    {"Timer", {.name = "Text", .stretch = true}, Badge("3", eng::Color::white())},
    {"",
     {.name = "CloseButton",
      .pos = {420, 860},
      .size = {120, 120},
      .color = {{0.9f, 0.9f, 0.9f, 1}}}},
    {"CloseButton", {.name = "Text", .stretch = true}, Badge("X", eng::Color::black())},
};

// Counts `seconds` down on the badge in game time, then swaps the badge for the close button.
eng::Routine CountdownSteps(eng::Ref<eng::Text> text, eng::Ref<eng::GameObject> timer,
                            eng::Ref<eng::Button> close, int seconds, bool logEach) {
  // With 3 seconds the badge reads 3, 2, 1 for a second each, and the close button appears after
  // the third; with 0 it would appear at once. The references are looked up anew after each wait,
  // because the objects may be destroyed meanwhile.
  for (int n = seconds; n >= 1; --n) {
    if (eng::Text* t = text.get()) t->text = std::to_string(n);
    if (logEach) eng::Log::Error("===Countdown: {}", n);
    co_await eng::WaitForSeconds(1);
  }
  SetObjectActive(timer, false);
  SetButtonVisible(close, true);
}

}  // namespace

// ---- UINativeCanvasManager ----

UINativeCanvasManager* UINativeCanvasManager::Create() {
  eng::Canvas* canvas = eng::UI::CreateCanvas("UINativeCanvas", kSortingOrder);
  eng::GameObject* root = canvas->gameObject();
  auto* manager = root->AddComponent<UINativeCanvasManager>();

  eng::RectTransform* panel = ui::Full(canvas->transform(), "PopupNativeFullScreen");
  // Must be on the panel before the overlay component, whose Awake looks it up.
  panel->gameObject()->AddComponent<eng::CanvasGroup>();
  ui::AddImage(panel, "", {0.08f, 0.08f, 0.1f, 0.96f});
  const ui::Look look = ui::BuildLook(panel, kOverlayLook);

  eng::GameObject* host = look["ImmersiveAd"]->gameObject();
  auto* config = host->AddComponent<ImmersiveAdConfig>();
  config->placementName = "fullscreen_native";
  auto* render = host->AddComponent<ImmersiveAdsRender>();
  render->immersiveAdConfig = config;
  eng::GameObject* closeGo = look["CloseButton"]->gameObject();
  auto* close = closeGo->AddComponent<eng::Button>();
  closeGo->SetActive(false);

  auto* overlay = panel->gameObject()->AddComponent<PopupNativeFullScreenUI>();
  // These references are set after AddComponent, so Awake must not count on them. It uses only the
  // ad renderer, and that inside a call five seconds later.
  overlay->_tmpCountdown = look.Get<eng::Text>("Timer/Text");
  overlay->_timerGO = look["Timer"]->gameObject();
  overlay->_closeButton = close;
  overlay->_immersiveAdsRender = render;
  manager->_popupNativeAdsFullscreen = overlay;
  return manager;
}

void UINativeCanvasManager::Awake() {
  if (instance && instance.get() != this) {
    eng::Object::Destroy(gameObject());
    return;
  }
  instance = this;
  eng::Engine::Current().DontDestroyOnLoad(gameObject());
}

void UINativeCanvasManager::OnShowNativeFullScreen(std::function<void()> action) {
  const UINativeCanvasManager* m = instance.get();
  PopupNativeFullScreenUI* overlay = m ? m->_popupNativeAdsFullscreen.get() : nullptr;
  // Every path must end in the action being run or handed on, as the caller's flow waits for it.
  if (!OverlayOn() || !overlay) {
    Run(action);
    return;
  }
  overlay->OnShowHandle(std::move(action));
}

// ---- PopupNativeFullScreenUI ----

void PopupNativeFullScreenUI::Awake() {
  _cvg = GetComponent<eng::CanvasGroup>();
  FrameWorkUtility::SetActive(_cvg.get(), false, 0);
  eng::Delayed::CallRealtime(this, kFirstImmersiveLoad, [this] { _immersiveAdsRender->ShowAd(); });
}

void PopupNativeFullScreenUI::Start() {
  // Checked before the first use: the listener below, OnSetText and OnShowHandle dereference their
  // references without a null test.
  GameScenes::CheckWired(TypeName(), {{"Countdown", _tmpCountdown},
                                      {"Timer", _timerGO},
                                      {"CloseButton", _closeButton},
                                      {"ImmersiveAd", _immersiveAdsRender}});
  _closeButton->onClick.AddListener(this, [this] { OnHide(); });
}

void PopupNativeFullScreenUI::OnShowHandle(std::function<void()> action) {
  if (!_immersiveAdsRender->HasAdNative()) {
    // Nothing of our own to show: back to the interstitial gate, which never sends an
    // "immersive" request here again.
    if (AdsManager* ads = AdsManager::instance.get()) {
      ads->ShowAdUnit(std::move(action), "immersive", false, {}, false);
    } else {
      Run(action);
    }
    return;
  }
  if (!_actionCallBack) {
    _actionCallBack = std::move(action);
  } else if (action) {
    // The earlier action is moved into the new one, which then takes its place. With A pending, a
    // request with B gives "A, then B", and a third with C gives "A and B, then C". Each is
    // guarded on its own. An empty second action leaves the pending one as it is.
    _actionCallBack = [first = std::move(_actionCallBack), second = std::move(action)] {
      eng::Guarded("native overlay continuation", first);
      eng::Guarded("native overlay continuation", second);
    };
  }
  if (!OverlayOn()) {
    Run(_actionCallBack);
    return;
  }
  AdsManager* ads = AdsManager::instance.get();
  if (ads && ads->isMRecShowing) {
    ads->HideMRECs();
    hidMrec_ = true;
    // Read after the overlay's own hide, so that one is already counted. If it reads 5 here and 6
    // at the close, someone else has hidden the rectangle since and it stays hidden.
    mrecHidesAtShow_ = ads->MRecHideCount();
  }
  // A request while the overlay is open also comes through here: the close button goes away again
  // and the countdown starts over.
  SetButtonVisible(_closeButton, false);
  OnCountDown();
  OnShow();
}

void PopupNativeFullScreenUI::OnShow() {
  eng::Log::Error("SHow NATIVE");
  FrameWorkUtility::SetActive(_cvg.get(), true, 0);
}

void PopupNativeFullScreenUI::OnHide() {
  AdsManager* ads = AdsManager::instance.get();
  // The rectangle comes back only if nobody hid it meanwhile: the collapsible one folds by its
  // own timer, and shown again it would stand bare over the screen, with no close and no fold.
  if (hidMrec_) {
    hidMrec_ = false;
    if (ads && ads->MRecHideCount() == mrecHidesAtShow_) ads->ShowMRECsHandle();
  }
  // The capping time starts at the close, so the time spent in the overlay does not use it up.
  if (ads) ads->SetAdsInterval();
  // Stopped before the reset, so that a late step cannot overwrite the text or bring the button
  // back.
  countdown_.Stop();
  OnSetText(kCountdownSeconds);
  SetButtonVisible(_closeButton, false);
  Run(_actionCallBack);
  FrameWorkUtility::SetActive(_cvg.get(), false, 0);
}

void PopupNativeFullScreenUI::OnCountDown() {
  SetObjectActive(_timerGO, true);
  // A countdown still running is stopped first; two at once would write to the same badge.
  countdown_.Stop();
  countdown_ = eng::StartRoutine(this, Countdown(kCountdownSeconds));
}

eng::Routine PopupNativeFullScreenUI::Countdown(int seconds) {
  return CountdownSteps(_tmpCountdown, _timerGO, _closeButton, seconds, false);
}

void PopupNativeFullScreenUI::OnSetText(int value) { _tmpCountdown->text = std::to_string(value); }

bool PopupNativeFullScreenUI::IsShowing() const {
  const eng::CanvasGroup* g = _cvg.get();
  // A half-faded overlay counts as showing; one without a canvas group does not.
  return g && g->alpha > 0;
}

// ---- PopupNativeFullScreen ----

void PopupNativeFullScreen::OnInit(UIManager* manager) {
  PopupBase::OnInit(manager);
  if (eng::Button* b = _closeButton.get()) b->onClick.AddListener(this, [this] { OnHide(); });
}

void PopupNativeFullScreen::OnShowHandle(std::function<void()> action) {
  // Replaces a stored action, where the overlay would chain the two. This variant does not ask for
  // a loaded ad either.
  _actionCallBack = std::move(action);
  if (!OverlayOn()) {
    Run(_actionCallBack);
    return;
  }
  SetButtonVisible(_closeButton, false);
  OnCountDown();
  OnShow();
}

void PopupNativeFullScreen::OnShow() { PopupBase::OnShow(); }

void PopupNativeFullScreen::OnHide() {
  PopupBase::OnHide();
  countdown_.Stop();
  OnSetText(kCountdownSeconds);
  SetButtonVisible(_closeButton, false);
  // Runs last, when the base class has been told to hide and the countdown is reset for the next
  // opening.
  Run(_actionCallBack);
}

void PopupNativeFullScreen::OnCountDown() {
  SetObjectActive(_timerGO, true);
  countdown_.Stop();
  countdown_ = eng::StartRoutine(this, Countdown(kCountdownSeconds));
}

eng::Routine PopupNativeFullScreen::Countdown(int seconds) {
  // Same steps as the overlay's countdown, with each second also logged.
  return CountdownSteps(_tmpCountdown, _timerGO, _closeButton, seconds, true);
}

void PopupNativeFullScreen::OnSetText(int value) {
  if (eng::Text* t = _tmpCountdown.get()) t->text = std::to_string(value);
}
