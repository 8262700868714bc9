#include "game/ads/native/native_full_screen.h"

#include "engine/async/delayed.h"
#include "game/ads/ads_manager.h"
#include "game/ads/native/immersive_ads.h"
#include "game/framework/framework_utility.h"

namespace {

constexpr int kCountdownSeconds = 3;
constexpr float kFirstImmersiveLoad = 5;  // real seconds after the overlay is created

bool OverlayOn() { return AdsManager::Remote(&RemoteConfigControl::fullscreen_native_on_off); }

void Run(std::function<void()>& action) {
  std::function<void()> run = std::exchange(action, nullptr);
  if (run) eng::Guarded("native overlay continuation", run);
}

void SetObjectActive(const eng::Ref<eng::GameObject>& go, bool active) {
  if (eng::GameObject* g = go.get()) g->SetActive(active);
}

void SetButtonVisible(const eng::Ref<eng::Button>& button, bool visible) {
  if (eng::Button* b = button.get()) b->gameObject()->SetActive(visible);
}

eng::RectTransform* Element(const char* name, eng::Transform* parent, eng::Vector2 size,
                            eng::Vector2 pos) {
  eng::RectTransform* rt = eng::UI::CreateElement(name, parent);
  rt->set_sizeDelta(size);
  rt->set_anchoredPosition(pos);
  return rt;
}

eng::Text* Label(eng::Transform* parent, const std::string& text, int size) {
  eng::RectTransform* rt = eng::UI::CreateElement("Text", parent);
  rt->StretchToParent();
  auto* t = rt->gameObject()->AddComponent<eng::Text>();
  t->text = text;
  t->fontSize = size;
  t->bold = true;
  t->alignment = eng::TextAnchor::MiddleCenter;
  t->raycastTarget = false;
  return t;
}

// Counts `seconds` down on the badge in game time, then swaps the badge for the close button.
eng::Routine CountdownSteps(eng::Ref<eng::Text> text, eng::Ref<eng::GameObject> timer,
                            eng::Ref<eng::Button> close, int seconds, bool logEach) {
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

  eng::RectTransform* panel = eng::UI::CreateElement("PopupNativeFullScreen", canvas->transform());
  panel->StretchToParent();
  panel->gameObject()->AddComponent<eng::CanvasGroup>();
  panel->gameObject()->AddComponent<eng::Image>()->color = {0.08f, 0.08f, 0.1f, 0.96f};

  eng::RectTransform* host = Element("ImmersiveAd", panel, {1000, 526}, {0, 100});
  auto* config = host->gameObject()->AddComponent<ImmersiveAdConfig>();
  config->placementName = "fullscreen_native";
  auto* render = host->gameObject()->AddComponent<ImmersiveAdsRender>();
  render->immersiveAdConfig = config;

  eng::RectTransform* adTag = Element("AdTag", panel, {120, 64}, {-440, 880});
  adTag->gameObject()->AddComponent<eng::Image>()->color = {1, 0.8f, 0.1f, 1};
  Label(adTag, "Ad", 40)->color = eng::Color::black();

  eng::RectTransform* timer = Element("Timer", panel, {120, 120}, {420, 860});
  timer->gameObject()->AddComponent<eng::Image>()->color = {0, 0, 0, 0.6f};
  eng::Text* countdown = Label(timer, "3", 64);
  countdown->color = eng::Color::white();

  eng::RectTransform* closeRt = Element("CloseButton", panel, {120, 120}, {420, 860});
  closeRt->gameObject()->AddComponent<eng::Image>()->color = {0.9f, 0.9f, 0.9f, 1};
  auto* close = closeRt->gameObject()->AddComponent<eng::Button>();
  Label(closeRt, "X", 64)->color = eng::Color::black();
  closeRt->gameObject()->SetActive(false);

  auto* overlay = panel->gameObject()->AddComponent<PopupNativeFullScreenUI>();
  overlay->_tmpCountdown = countdown;
  overlay->_timerGO = timer->gameObject();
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
  eng::Delayed::CallRealtime(this, kFirstImmersiveLoad, [this] {
    if (ImmersiveAdsRender* render = _immersiveAdsRender.get()) render->ShowAd();
  });
}

void PopupNativeFullScreenUI::Start() {
  if (eng::Button* b = _closeButton.get()) b->onClick.AddListener(this, [this] { OnHide(); });
}

void PopupNativeFullScreenUI::OnShowHandle(std::function<void()> action) {
  const ImmersiveAdsRender* render = _immersiveAdsRender.get();
  if (!render || !render->HasAdNative()) {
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
  }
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
  if (hidMrec_) {
    hidMrec_ = false;
    if (ads) ads->ShowMRECsHandle();
  }
  if (ads) ads->SetAdsInterval();
  countdown_.Stop();
  OnSetText(kCountdownSeconds);
  SetButtonVisible(_closeButton, false);
  Run(_actionCallBack);
  FrameWorkUtility::SetActive(_cvg.get(), false, 0);
}

void PopupNativeFullScreenUI::OnCountDown() {
  SetObjectActive(_timerGO, true);
  countdown_.Stop();
  countdown_ = eng::StartRoutine(this, Countdown(kCountdownSeconds));
}

eng::Routine PopupNativeFullScreenUI::Countdown(int seconds) {
  return CountdownSteps(_tmpCountdown, _timerGO, _closeButton, seconds, false);
}

void PopupNativeFullScreenUI::OnSetText(int value) {
  if (eng::Text* t = _tmpCountdown.get()) t->text = std::to_string(value);
}

bool PopupNativeFullScreenUI::IsShowing() const {
  const eng::CanvasGroup* g = _cvg.get();
  return g && g->alpha > 0;
}

// ---- PopupNativeFullScreen ----

void PopupNativeFullScreen::OnInit(UIManager* manager) {
  PopupBase::OnInit(manager);
  if (eng::Button* b = _closeButton.get()) b->onClick.AddListener(this, [this] { OnHide(); });
}

void PopupNativeFullScreen::OnShowHandle(std::function<void()> action) {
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
  Run(_actionCallBack);
}

void PopupNativeFullScreen::OnCountDown() {
  SetObjectActive(_timerGO, true);
  countdown_.Stop();
  countdown_ = eng::StartRoutine(this, Countdown(kCountdownSeconds));
}

eng::Routine PopupNativeFullScreen::Countdown(int seconds) {
  return CountdownSteps(_tmpCountdown, _timerGO, _closeButton, seconds, true);
}

void PopupNativeFullScreen::OnSetText(int value) {
  if (eng::Text* t = _tmpCountdown.get()) t->text = std::to_string(value);
}
