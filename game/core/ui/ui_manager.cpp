/*
 * Registers a scene's screens and popups by name and shows, hides and finds them through those
 * names. UIManager::OnInit fills each dictionary from its list and then initialises the elements,
 * which start hidden. The key methods look an element up and call its OnShow or OnHide, where the
 * base versions switch the canvas group, the optional ad holder and the object's name. Update
 * passes the back key down the same lists.
 */
#include "game/core/ui/ui_manager.h"

#include "engine/input/input.h"
#include "game/framework/framework_utility.h"

using Framework::FrameWorkUtility;

namespace {
constexpr const char* kShowingSuffix = " - [Showing]";

void SetNativeAds(const eng::Ref<eng::GameObject>& holder, bool active) {
  if (eng::GameObject* go = holder.get()) go->SetActive(active);
}

template <typename E>
E* Find(const std::map<std::string, eng::Ref<E>, std::less<>>& dic, std::string_view key) {
  // The maps use std::less<>, so a string_view is compared directly without building a
  // std::string.
  auto it = dic.find(key);
  return it == dic.end() ? nullptr : it->second.get();
}
}  // namespace

// ---- ScreenBase ----

void ScreenBase::OnInit(UIManager* manager) {
  // The plain name is saved now, since OnShow alters the object's name and OnHide needs the
  // original to restore it.
  objectName = gameObject()->name();
  CvGroup = GetComponent<eng::CanvasGroup>();
  UiManager = manager;
  FrameWorkUtility::SetActive(CvGroup.get(), false, 0);
  isShowing = false;
}

void ScreenBase::OnShow() {
  FrameWorkUtility::SetActive(CvGroup.get(), true, 0);
  isShowing = true;
  SetNativeAds(_nativeAds, true);
  // Built from objectName and not the current name, so showing twice does not add the suffix
  // twice.
  gameObject()->set_name(objectName + kShowingSuffix);
}

void ScreenBase::OnHide() {
  FrameWorkUtility::SetActive(CvGroup.get(), false, 0);
  isShowing = false;
  SetNativeAds(_nativeAds, false);
  gameObject()->set_name(objectName);
}

// ---- PopupBase ----

void PopupBase::OnInit(UIManager* manager) {
  CanvasGroup = GetComponent<eng::CanvasGroup>();
  UiManager = manager;
  FrameWorkUtility::SetActive(CanvasGroup.get(), false, 0);
  objectName = gameObject()->name();
}

void PopupBase::OnShow() {
  SetNativeAds(_nativeAds, true);
  FrameWorkUtility::SetActive(CanvasGroup.get(), true, 0);
  gameObject()->set_name(objectName + kShowingSuffix);
}

void PopupBase::OnHide() {
  SetNativeAds(_nativeAds, false);
  FrameWorkUtility::SetActive(CanvasGroup.get(), false, 0);
  gameObject()->set_name(objectName);
}

// ---- UIManager ----

void UIManager::Initiate() {
  MonoSingleton<UIManager>::Initiate();
  OnInit();
}

void UIManager::OnInit() {
  // Registered before any element is initialised, so an OnInit can already find the manager
  // through the scene's locator.
  ServiceLocator::ForSceneOf(this)->Register<IUIManager>(this);

  for (auto& ref : _arrScreens) {
    ScreenBase* screen = ref.get();
    if (!screen) continue;
    std::string key = screen->GetName();
    // The first screen with a name keeps the key. A duplicate is logged and cannot be reached by
    // key, yet the next loop still initialises it.
    if (_dicScreens.contains(key)) {
      eng::Log::Error("Invalid screen name {} of gameObject {}", key, screen->gameObject()->name());
      continue;
    }
    _dicScreens.emplace(std::move(key), ref);
  }
  // A separate pass, so every key is in place before the first OnInit runs and a screen may look
  // up another one there.
  for (auto& ref : _arrScreens)
    if (ScreenBase* screen = ref.get()) screen->OnInit(this);

  // emplace leaves an existing key alone, so the first popup of a name wins, here without a log
  // entry.
  for (auto& ref : _arrPopups)
    if (PopupBase* popup = ref.get()) _dicPopups.emplace(popup->GetName(), ref);
  for (auto& ref : _arrPopups)
    if (PopupBase* popup = ref.get()) popup->OnInit(this);
}

void UIManager::OnRelease() {
  for (auto& ref : _arrScreens)
    if (ScreenBase* screen = ref.get()) screen->OnRelease();
}

ScreenBase* UIManager::ShowScreenByKey(std::string_view key) {
  ScreenBase* screen = Find(_dicScreens, key);
  if (!screen) {
    eng::Log::Error("Invalid screen {}", key);
    return nullptr;
  }
  // Does not hide the screen shown before; the caller has to do that.
  screen->OnShow();
  return screen;
}

ScreenBase* UIManager::ScreenByKey(std::string_view key) { return Find(_dicScreens, key); }

PopupBase* UIManager::PopupByKey(std::string_view key) { return Find(_dicPopups, key); }

PopupBase* UIManager::ShowPopupByKey(std::string_view key) {
  PopupBase* popup = Find(_dicPopups, key);
  // An unknown popup just returns null, whereas ShowScreenByKey also logs an error.
  if (popup) popup->OnShow();
  return popup;
}

ScreenBase* UIManager::HideScreenByKey(std::string_view key) {
  ScreenBase* screen = Find(_dicScreens, key);
  if (screen) screen->OnHide();
  return screen;
}

// A closing popup takes no more presses, even while its closing animation plays: a press on
// what it uncovers (Live, right after the rename) acts at once.
PopupBase* UIManager::HidePopupByKey(std::string_view key) {
  PopupBase* popup = Find(_dicPopups, key);
  if (!popup) return popup;
  if (eng::CanvasGroup* g = popup->CanvasGroup.get()) g->blocksRaycasts = false;
  popup->OnHide();
  return popup;
}

void UIManager::Update() {
  if (!eng::Input::Get().BackPressed()) return;
  // The last listed is asked first, and the first to return true consumes the press. Visibility is
  // not checked here, so an OnBack override must decide for itself whether it is showing.
  for (auto it = _arrPopups.rbegin(); it != _arrPopups.rend(); ++it)
    if (PopupBase* popup = it->get(); popup && popup->OnBack()) return;
  for (auto it = _arrScreens.rbegin(); it != _arrScreens.rend(); ++it)
    if (ScreenBase* screen = it->get(); screen && screen->OnBack()) return;
}
