/*
 * Builds a native-ad card and fills it once with a loaded ad. Start requests the ad if the remote
 * switch is on, and the request itself runs from the main-thread queue. The loaded handler only
 * stores the ad and raises nativeLoaded. Update polls that flag together with the host's opacity
 * and calls Fill when both are ready, so the ad may arrive before or after the host has faded in.
 * Until Fill succeeds, the view stays hidden and the loading card stands in its place.
 */
#include "game/ads/native/native_ads.h"

#include <stdexcept>

#include "game/ads/ads_manager.h"
#include "game/ads/app_open/app_open_ad_manager.h"
#include "uikit/ui_build.h"
#include "sdk/sdks.h"
#include "sdk/settings.h"

namespace {

namespace ui = GameScenes::ui;

// The ad's texts take pointer hits, unlike the game's own texts.
ui::TextStyle AdText(int fontSize, eng::TextAnchor alignment = eng::TextAnchor::MiddleLeft) {
  return {
      .fontSize = fontSize, .color = eng::Color::black(), .alignment = alignment, .raycast = true};
}

// The card while an ad is on its way, and the ad's own parts over it.
const ui::LookRow kNativeLook[] = {
    {"", {.name = "Loading", .size = {1000, 760}}},
    {"Loading",
     {.name = "Text", .size = {1000, 760}},
     ui::TextStyle{.text = "Ad", .fontSize = 40, .color = eng::Color::black(), .raycast = true}},
    {"", {.name = "Item", .size = {1000, 760}}},
    {"Item", {.name = "Icon", .pos = {-420, 300}, .size = {120, 120}}},
    {"Item", {.name = "AdChoices", .pos = {470, 350}, .size = {40, 40}}},
    {"Item", {.name = "Headline", .pos = {50, 320}, .size = {700, 80}}, AdText(40)},
    {"Item", {.name = "Advertiser", .pos = {50, 260}, .size = {700, 60}}, AdText(30)},
    {"Item", {.name = "VerticalMask", .pos = {0, -20}, .size = {300, 512}}},
    {"VerticalMask", {.name = "Image", .size = {300, 512}}},
    {"Item", {.name = "HorizontalMask", .pos = {0, -20}, .size = {960, 500}}},
    {"HorizontalMask", {.name = "Image", .size = {960, 500}}},
    {"Item",
     {.name = "CallToAction", .pos = {0, -330}, .size = {400, 90}, .color = {{0.2f, 0.5f, 1, 1}}}},
    {"CallToAction",
     {.name = "Text", .size = {400, 90}},
     AdText(40, eng::TextAnchor::MiddleCenter)},
};

// The look table creates only the rectangles; the raw image is added here because the ad's
// pictures are known only at run time.
eng::RawImage* Picture(const ui::Look& look, std::string_view name) {
  return look[name]->gameObject()->AddComponent<eng::RawImage>();
}

}  // namespace

// ---- ItemNativeAds ----

void ItemNativeAds::SetActive(bool isActive) {
  gameObject()->SetActive(isActive);
  isShowing = isActive;
  if (!isActive) return;
  // Hiding does not clear hasAd, so CheckActive can bring a filled view back later. Nor does
  // hiding bring the placeholder back.
  hasAd = true;
  if (eng::GameObject* placeholder = load.get()) placeholder->SetActive(false);
}

void ItemNativeAds::CheckActive() {
  if (hasAd) SetActive(true);
}

void ItemNativeAds::Hold(std::shared_ptr<const eng::Sprite> texture) {
  // The raw images get plain pointers, so the shared owner has to live here. Null pictures are
  // skipped, and entries stay until the component goes.
  if (texture) textures_.push_back(std::move(texture));
}

// ---- NativeAdsLoadOnce ----

NativeAdsLoadOnce* NativeAdsLoadOnce::Create(eng::Transform* parent, eng::CanvasGroup* hostGroup) {
  eng::RectTransform* root =
      ui::Rect(parent, {.name = "NativeAds", .size = {1000, 760}, .color = {{1, 1, 1, 0.95f}}});
  const ui::Look look = ui::BuildLook(root, kNativeLook);

  eng::RectTransform* view = look["Item"];
  auto* item = view->gameObject()->AddComponent<ItemNativeAds>();
  item->bigIcon = Picture(look, "Icon");
  item->smallIconChoice = Picture(look, "AdChoices");
  item->headline = look.Get<eng::Text>("Headline");
  item->advertiser = look.Get<eng::Text>("Advertiser");
  item->_verticalBigImage = Picture(look, "VerticalMask/Image");
  item->_horizontalBigImage = Picture(look, "HorizontalMask/Image");
  item->cta = look.Get<eng::Text>("CallToAction/Text");
  item->load = look["Loading"]->gameObject();
  view->gameObject()->SetActive(false);

  // The loader sits on the root and not on the hidden Item, since it is the loader's Update that
  // later shows Item.
  auto* panel = root->gameObject()->AddComponent<NativeAdsLoadOnce>();
  panel->itemNativeAds = item;
  panel->canvasGroup = hostGroup;
  panel->_verticalMask = look["VerticalMask"]->gameObject();
  panel->_horizontalMask = look["HorizontalMask"]->gameObject();
  return panel;
}

void NativeAdsLoadOnce::Start() {
  idNative = sdk::Settings::Current().nativeAdUnitId;
  if (AdsManager::Remote(&RemoteConfigControl::fullscreen_native_on_off)) {
    RequestNativeAd();
  } else {
    eng::Log::Error("==== tunrn off native full");
  }
}

// The queued task may run after the panel is gone, so it holds a checked reference instead of a
// plain pointer and quits when that is empty.
void NativeAdsLoadOnce::RequestNativeAd() {
  eng::Ref<NativeAdsLoadOnce> self(this);
  eng::MainThreadQueue::Enqueue([self] {
    NativeAdsLoadOnce* p = self.get();
    if (!p) return;
    eng::Log::Error("===== Native Ad loaded. RequestNativeAd full screen");
    std::string key = AdsManager::Remote(&RemoteConfigControl::fullscreen_native_key);
    // The unit id is chosen in rising priority: the settings id from Start, then a non-empty
    // remote key, then the test id in a development build. With a remote key in a development
    // build, the test id is the one used.
    if (!key.empty()) p->idNative = key;
    if (const sdk::Settings& s = sdk::Settings::Current(); s.developmentBuild)
      p->idNative = s.nativeTestAdUnitId;
    p->adLoader = sdk::Sdks::mobileAds().CreateNativeAdLoader(p->idNative);
    // The handlers are connected before LoadAd, so no result can come in unheard.
    p->loaded_ = p->adLoader->onNativeAdLoaded.Connect(
        p, [p](std::shared_ptr<sdk::NativeAd> ad) { p->HandleNativeAdLoaded(std::move(ad)); });
    p->clicked_ = p->adLoader->onNativeAdClicked.Connect(p, [p] { p->HandleNativeAdClicked(); });
    p->closed_ = p->adLoader->onNativeAdClosed.Connect(p, [p] { p->HandleNativeAdClosed(); });
    p->adLoader->LoadAd(p->AdRequestBuild());
  });
}

void NativeAdsLoadOnce::HandleNativeAdLoaded(std::shared_ptr<sdk::NativeAd> ad) {
  eng::Log::Error("=====Native Ad loaded. HandleNativeAdLoaded full screen");
  adNative = std::move(ad);
  nativeLoaded = true;
}

void NativeAdsLoadOnce::HandleNativeAdClicked() {
  // Coming back from the ad's landing page must not bring an app-open ad.
  AppOpenAdManager::ResumeFromAds = true;
}

void NativeAdsLoadOnce::HandleNativeAdClosed() {
  eng::MainThreadQueue::Enqueue([] { AppOpenAdManager::ResumeFromAds = false; });
}

void NativeAdsLoadOnce::Update() {
  const eng::CanvasGroup* host = canvasGroup.get();
  // Only a fully visible host: a panel that fades short of 1 stays empty.
  if (!nativeLoaded || !host || host->alpha != 1.0f) return;
  // Cleared before Fill: if Fill throws, the error is logged once instead of again on each frame.
  nativeLoaded = false;
  hasAdNative_ = true;
  try {
    Fill();
  } catch (const std::exception& e) {
    eng::Log::Info("{}", e.what());
  }
}

void NativeAdsLoadOnce::Fill() {
  ItemNativeAds& item = *itemNativeAds;
  sdk::NativeAd& ad = *adNative;
  auto icon = ad.GetIconTexture();
  auto choices = ad.GetAdChoicesLogoTexture();
  // Held before the plain pointers are handed out, as the local owners end with this method.
  item.Hold(icon);
  item.Hold(choices);
  item.bigIcon->texture = icon.get();
  item.smallIconChoice->texture = choices.get();
  item.headline->text = ad.GetHeadlineText();
  item.advertiser->text = ad.GetAdvertiserText();
  item.cta->text = ad.GetCallToActionText();
  ad.RegisterIconImageGameObject(item.bigIcon->gameObject());
  ad.RegisterAdChoicesLogoGameObject(item.smallIconChoice->gameObject());
  ad.RegisterHeadlineTextGameObject(item.headline->gameObject());
  ad.RegisterAdvertiserTextGameObject(item.advertiser->gameObject());
  ad.RegisterCallToActionGameObject(item.cta->gameObject());

  const auto images = ad.GetImageTextures();
  // Update catches this. The icon and texts are already set by then, but the view has not been
  // activated, so the loading card stays up.
  if (images.empty()) throw std::out_of_range("native ad without main images");
  // A null first image is not an error: the picture is left out and the rest of the ad still
  // shows.
  if (const auto& image = images.front()) {
    const int height = static_cast<int>(image->size.y);
    eng::Log::Error("===== HEIGHT {}", height);
    // The height must match exactly: 512 takes the tall frame, while 511, 627 or 1024 take the
    // wide one. Only the chosen frame is left active, and only its image is registered with the
    // ad.
    const bool tall = height == kTallImageHeight;
    _verticalMask->SetActive(tall);
    _horizontalMask->SetActive(!tall);
    eng::RawImage* target = tall ? &*item._verticalBigImage : &*item._horizontalBigImage;
    item.Hold(image);
    target->texture = image.get();
    ad.RegisterImageGameObjects({target->gameObject()});
  }
  // Comes last, so a half-filled view is never shown.
  item.SetActive(true);
}

void NativeAdsLoadOnce::OnDestroy() {
  eng::Log::Error("=====ondes native");
  // The handlers hold a plain pointer to this panel, and the shared loader could outlive it, so
  // they must be cut here.
  loaded_.Disconnect();
  clicked_.Disconnect();
  closed_.Disconnect();
}
