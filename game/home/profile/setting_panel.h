/*
 * Declares the profile popup's switches: one component class serves sound, music and vibration
 * alike, told apart by the SettingType it holds, and the panel keeps a reference to one of each.
 */
#pragma once
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets.h"
#include "game/core/ui/ui_manager.h"

enum class SettingType { sound = 0, music = 1, vibrate = 2 };

// One switch of the profile popup, kept in the user record.
class SettingButton : public eng::Component {
  ENG_COMPONENT(SettingButton, "SettingButton")
 public:
  static constexpr int kVibrateMs = 50;

  // Starts as sound, so a switch whose type is never assigned passes for the sound one.
  SettingType _type = SettingType::sound;
  // Both stay null until assigned.
  const eng::Sprite* _onSprite = nullptr;
  const eng::Sprite* _offSprite = nullptr;
  eng::Ref<eng::Image> _image;
  eng::Ref<eng::Button> _button;
  bool _isEnable = true;

  static SettingButton* Build(eng::Transform* parent, SettingType type);

  void OnInit();
  void UpdateData();
  void OnButtonClickedHandler();
  void SetData(bool isEnable);
  void Refresh();
  // Showing the button again repeats Refresh but not OnInit.
  void OnShow() { Refresh(); }
};

// The sound, music and vibration switches of the profile popup.
class SettingPanel : public eng::Component {
  ENG_COMPONENT(SettingPanel, "SettingPanel")
 public:
  eng::Ref<SettingButton> _soundButton, _musicButton, _vibrateButton;

  static SettingPanel* Build(eng::Transform* parent);
  void OnInit(UIManager* manager);
  void OnShow();
  void OnHide() {}
};
