/*
 * Declares a popup whose three switches share one private path: the public accessors name a
 * Switch, and Read, Write and ShowState do the work for it. No member holds a copy of a switch's
 * value, so the accessors go to the store on each call.
 */
#pragma once
#include <functional>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets.h"
#include "game/core/ui/ui_manager.h"

// Settings popup of the in-game screens: music, sound and vibration switches kept in the user
// record, or in three preferences keys of its own when local-only.
class PopupSetting : public PopupBase {
  ENG_COMPONENT(PopupSetting, "PopupSetting")
 public:
  // Used only while _isOnlyOnLocal is set. After a key is renamed, a choice saved under the old
  // name is no longer found and the switch reads as on.
  static constexpr const char* kSoundKey = "IsSoundOn";
  static constexpr const char* kMusicKey = "IsMusicOn";
  static constexpr const char* kVibrateKey = "IsVibrateOn";

  // Set this before OnInit, which already reads the music and sound switches.
  bool _isOnlyOnLocal = false;
  eng::Ref<eng::Button> _musicButton, _soundButton, _vibrateButton, _closeButton,
      _languageLeftButton, _languageRightButton, _privacyButton;
  eng::Ref<eng::Image> _musicIconImage, _soundIconImage, _vibrateIconImage;
  eng::Ref<eng::Image> _musicImage, _soundImage, _vibrateImage;
  const eng::Sprite* _soundOnSprite = nullptr;
  const eng::Sprite* _soundOffSprite = nullptr;
  const eng::Sprite* _musicOnSprite = nullptr;
  const eng::Sprite* _musicOffSprite = nullptr;
  const eng::Sprite* _vibrateOnSprite = nullptr;
  const eng::Sprite* _vibrateOffSprite = nullptr;
  // Backgrounds shared by the three switches; the pairs above are their icons.
  const eng::Sprite* _buttonOn = nullptr;
  const eng::Sprite* _buttonOff = nullptr;
  eng::Ref<eng::RectTransform> _panel;
  eng::Ref<eng::Text> _languageTitle;
  float _moveDuration = 0.3f;
  // A single slot that survives a hide, whereas the list below can hold several callbacks and is
  // emptied on close.
  std::function<void()> _actionHide;
  std::vector<std::function<void()>> HideSettingCallback;

  // Builds the popup with its buttons, images and panel.
  static PopupSetting* Build(eng::Transform* parent);

  void OnInit(UIManager* manager) override;
  void OnShow() override;
  void OnHide() override;

  void SubscribeCallback(std::function<void()> callback);
  // Only stores the action; showing the popup is left to the caller.
  void ShowWithHideAction(std::function<void()> callback) { _actionHide = std::move(callback); }
  void PreviousLanguage();
  void NextLanguage();

  bool _isSoundOn() const;
  bool _isMusicOn() const;
  bool _isVibrateOn() const;
  void set_isSoundOn(bool on);
  void set_isMusicOn(bool on);
  void set_isVibrateOn(bool on);

  void OnMusicClicked();
  void OnSoundClicked();
  void OnVibrateClicked();
  void OnCloseClicked();

 private:
  enum class Switch { Sound, Music, Vibrate };
  bool Read(Switch s) const;
  void Write(Switch s, bool on);
  void ShowState(Switch s, bool on);
  void PunchAndRotate(float angle, bool easeOut, std::function<void()> done);
};
