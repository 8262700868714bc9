#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "game/core/mono_singleton.h"
#include "game/core/service_locator.h"

class UIManager;
class ScreenBase;
class PopupBase;

// The scene's screen and popup service. Lookups are by full type name; the templates return the
// element as a T, or null when it is absent or not a T.
class IUIManager {
 public:
  static constexpr std::string_view kTypeName = "IUIManager";
  virtual ~IUIManager() = default;

  virtual void OnInit() = 0;
  virtual void OnRelease() = 0;
  virtual ScreenBase* ShowScreenByKey(std::string_view key) = 0;
  virtual ScreenBase* ScreenByKey(std::string_view key) = 0;
  virtual PopupBase* PopupByKey(std::string_view key) = 0;
  virtual PopupBase* ShowPopupByKey(std::string_view key) = 0;
  virtual ScreenBase* HideScreenByKey(std::string_view key) = 0;
  virtual PopupBase* HidePopupByKey(std::string_view key) = 0;

  template <typename T>
  T* ShowScreen() {
    return dynamic_cast<T*>(ShowScreenByKey(eng::TypeNameOf<T>()));
  }
  template <typename T>
  T* GetScreen() {
    return dynamic_cast<T*>(ScreenByKey(eng::TypeNameOf<T>()));
  }
  template <typename T>
  T* GetPopup() {
    return dynamic_cast<T*>(PopupByKey(eng::TypeNameOf<T>()));
  }
  template <typename T>
  T* ShowPopup() {
    return dynamic_cast<T*>(ShowPopupByKey(eng::TypeNameOf<T>()));
  }
  template <typename T>
  T* HideScreen() {
    return dynamic_cast<T*>(HideScreenByKey(eng::TypeNameOf<T>()));
  }
  template <typename T>
  T* HidePopup() {
    return dynamic_cast<T*>(HidePopupByKey(eng::TypeNameOf<T>()));
  }
};

// Base of full-screen panels. Shown and hidden through its canvas group only; the object stays
// active. Concrete screens declare ENG_COMPONENT.
class ScreenBase : public eng::Component {
 public:
  static constexpr std::string_view kTypeName = "ScreenBase";
  std::string_view TypeName() const override { return kTypeName; }

  bool isShowing = false;
  std::string objectName;
  eng::Ref<eng::GameObject> _nativeAds;  // optional
  eng::Ref<eng::CanvasGroup> CvGroup;    // PopupBase::CanvasGroup by the design's other name
  eng::Ref<UIManager> UiManager;

  virtual void OnInit(UIManager* manager);
  virtual void OnShow();
  virtual void OnHide();
  virtual void OnRelease() {}
  virtual bool OnBack() { return false; }
  virtual std::string GetName() const { return std::string(TypeName()); }
};

// Base of dialogs laid over the screens; as ScreenBase without a showing flag.
class PopupBase : public eng::Component {
 public:
  static constexpr std::string_view kTypeName = "PopupBase";
  std::string_view TypeName() const override { return kTypeName; }

  eng::Ref<eng::GameObject> _nativeAds;  // optional
  eng::Ref<eng::CanvasGroup> CanvasGroup;
  eng::Ref<UIManager> UiManager;
  std::string objectName;

  virtual void OnInit(UIManager* manager);
  virtual void OnShow();
  virtual void OnHide();
  virtual void OnRelease() {}
  virtual bool OnBack() { return false; }
  virtual std::string GetName() const { return std::string(TypeName()); }
};

class ScreenHome : public ScreenBase {
  ENG_COMPONENT(ScreenHome, "ScreenHome")
};

class ScreenInGame : public ScreenBase {
  ENG_COMPONENT(ScreenInGame, "ScreenInGame")
};

// The scene's screens and popups, keyed by full type name. Initialised once, when created or
// when first reached through Instance(); offers the back key to popups, then screens, last first.
class UIManager : public MonoSingleton<UIManager>, public IUIManager {
  ENG_COMPONENT(UIManager, "UIManager")
 public:
  UIManager() = default;
  // A copy lists the same elements and sets itself up anew.
  UIManager(const UIManager& o)
      : MonoSingleton<UIManager>(o), _arrScreens(o._arrScreens), _arrPopups(o._arrPopups) {}

  std::vector<eng::Ref<ScreenBase>> _arrScreens;
  std::map<std::string, eng::Ref<ScreenBase>, std::less<>> _dicScreens;
  std::vector<eng::Ref<PopupBase>> _arrPopups;
  std::map<std::string, eng::Ref<PopupBase>, std::less<>> _dicPopups;

  void Initiate() override;
  void OnInit() override;
  void OnRelease() override;
  ScreenBase* ShowScreenByKey(std::string_view key) override;
  ScreenBase* ScreenByKey(std::string_view key) override;
  PopupBase* PopupByKey(std::string_view key) override;
  PopupBase* ShowPopupByKey(std::string_view key) override;
  ScreenBase* HideScreenByKey(std::string_view key) override;
  PopupBase* HidePopupByKey(std::string_view key) override;

  void Update() override;

 private:
};
