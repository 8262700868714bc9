#include "game/ads/native/native_ads.h"

#include <stdexcept>

#include "game/ads/ads_manager.h"
#include "game/ads/app_open/app_open_ad_manager.h"
#include "sdk/sdks.h"
#include "sdk/settings.h"

namespace {

eng::RectTransform* Element(const char* name, eng::Transform* parent, eng::Vector2 size,
                            eng::Vector2 pos) {
  eng::RectTransform* rt = eng::UI::CreateElement(name, parent);
  rt->set_sizeDelta(size);
  rt->set_anchoredPosition(pos);
  return rt;
}

eng::RawImage* Picture(const char* name, eng::Transform* parent, eng::Vector2 size,
                       eng::Vector2 pos) {
  return Element(name, parent, size, pos)->gameObject()->AddComponent<eng::RawImage>();
}

eng::Text* Label(const char* name, eng::Transform* parent, eng::Vector2 size, eng::Vector2 pos,
                 int fontSize) {
  auto* t = Element(name, parent, size, pos)->gameObject()->AddComponent<eng::Text>();
  t->fontSize = fontSize;
  t->color = eng::Color::black();
  t->alignment = eng::TextAnchor::MiddleLeft;
  return t;
}

}  // namespace

// ---- ItemNativeAds ----

void ItemNativeAds::SetActive(bool isActive) {
  gameObject()->SetActive(isActive);
  isShowing = isActive;
  if (!isActive) return;
  hasAd = true;
  if (eng::GameObject* placeholder = load.get()) placeholder->SetActive(false);
}

void ItemNativeAds::CheckActive() {
  if (hasAd) SetActive(true);
}

void ItemNativeAds::Hold(std::shared_ptr<const eng::Sprite> texture) {
  if (texture) textures_.push_back(std::move(texture));
}

// ---- NativeAdsLoadOnce ----

NativeAdsLoadOnce* NativeAdsLoadOnce::Create(eng::Transform* parent, eng::CanvasGroup* hostGroup) {
  eng::RectTransform* root = Element("NativeAds", parent, {1000, 760}, {0, 0});
  root->gameObject()->AddComponent<eng::Image>()->color = {1, 1, 1, 0.95f};

  eng::RectTransform* loading = Element("Loading", root, {1000, 760}, {0, 0});
  auto* loadingText = Label("Text", loading, {1000, 760}, {0, 0}, 40);
  loadingText->text = "Ad";
  loadingText->alignment = eng::TextAnchor::MiddleCenter;

  eng::RectTransform* view = Element("Item", root, {1000, 760}, {0, 0});
  auto* item = view->gameObject()->AddComponent<ItemNativeAds>();
  item->bigIcon = Picture("Icon", view, {120, 120}, {-420, 300});
  item->smallIconChoice = Picture("AdChoices", view, {40, 40}, {470, 350});
  item->headline = Label("Headline", view, {700, 80}, {50, 320}, 40);
  item->advertiser = Label("Advertiser", view, {700, 60}, {50, 260}, 30);
  eng::RectTransform* vertical = Element("VerticalMask", view, {300, 512}, {0, -20});
  item->_verticalBigImage = Picture("Image", vertical, {300, 512}, {0, 0});
  eng::RectTransform* horizontal = Element("HorizontalMask", view, {960, 500}, {0, -20});
  item->_horizontalBigImage = Picture("Image", horizontal, {960, 500}, {0, 0});
  eng::RectTransform* ctaRt = Element("CallToAction", view, {400, 90}, {0, -330});
  ctaRt->gameObject()->AddComponent<eng::Image>()->color = {0.2f, 0.5f, 1, 1};
  item->cta = Label("Text", ctaRt, {400, 90}, {0, 0}, 40);
  item->cta->alignment = eng::TextAnchor::MiddleCenter;
  item->load = loading->gameObject();
  view->gameObject()->SetActive(false);

  auto* panel = root->gameObject()->AddComponent<NativeAdsLoadOnce>();
  panel->itemNativeAds = item;
  panel->canvasGroup = hostGroup;
  panel->_verticalMask = vertical->gameObject();
  panel->_horizontalMask = horizontal->gameObject();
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

void NativeAdsLoadOnce::RequestNativeAd() {
  eng::Ref<NativeAdsLoadOnce> self(this);
  eng::MainThreadQueue::Enqueue([self] {
    NativeAdsLoadOnce* p = self.get();
    if (!p) return;
    eng::Log::Error("===== Native Ad loaded. RequestNativeAd full screen");
    std::string key = AdsManager::Remote(&RemoteConfigControl::fullscreen_native_key);
    if (!key.empty()) p->idNative = key;
    if (const sdk::Settings& s = sdk::Settings::Current(); s.developmentBuild)
      p->idNative = s.nativeTestAdUnitId;
    p->adLoader = sdk::Sdks::mobileAds().CreateNativeAdLoader(p->idNative);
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
  if (images.empty()) throw std::out_of_range("native ad without main images");
  if (const auto& image = images.front()) {
    const int height = static_cast<int>(image->size.y);
    eng::Log::Error("===== HEIGHT {}", height);
    const bool tall = height == kTallImageHeight;
    _verticalMask->SetActive(tall);
    _horizontalMask->SetActive(!tall);
    eng::RawImage* target = tall ? &*item._verticalBigImage : &*item._horizontalBigImage;
    item.Hold(image);
    target->texture = image.get();
    ad.RegisterImageGameObjects({target->gameObject()});
  }
  item.SetActive(true);
}

void NativeAdsLoadOnce::OnDestroy() {
  eng::Log::Error("=====ondes native");
  loaded_.Disconnect();
  clicked_.Disconnect();
  closed_.Disconnect();
}
