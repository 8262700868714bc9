/*
 * Declares the rename popup and the profile popup, both made by a static Build and then run by the
 * UIManager through OnInit, OnShow and OnHide. Their public Refs are filled by Build and must be
 * set before OnInit, which adds the button listeners. The two meet in RegisterCallback, through
 * which the profile popup learns the new name.
 */
#pragma once
#include <functional>
#include <string>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/core/ui/ui_manager.h"
#include "game/home/profile/profile_manager.h"
#include "game/home/profile/setting_panel.h"

// Renames the player; confirming is allowed from level 5 on.
class PopupRename : public PopupBase {
  ENG_COMPONENT(PopupRename, "PopupRename")
 public:
  static constexpr int kMinLevel = 5;
  // Tilt of the panel while hidden, in degrees around z; showing turns it back to 0.
  static constexpr float kTurnDegrees = 10;

  eng::Ref<eng::InputField> _inputField;
  eng::Ref<eng::Button> _confirmButton;
  eng::Ref<eng::Button> _closeButton;
  eng::Ref<eng::RectTransform> _panel;
  // Pictures of the confirm button below kMinLevel and from it on.
  const eng::Sprite* _unInteractiveSprite = nullptr;
  const eng::Sprite* _interactiveSprite = nullptr;
  // Filled on first use by Manager(); read it through that method.
  eng::Ref<Profile::ProfileManager> _profileManager;
  // Empty when nobody waits for the name; cleared as it is called.
  std::function<void(const std::string&)> _onChangeNameAction;

  static PopupRename* Build(eng::Transform* parent);

  void Start() override;
  void OnInit(UIManager* manager) override;
  void OnShow() override;
  void OnHide() override;
  // Gets the new name once, on the next confirm.
  void RegisterCallback(std::function<void(const std::string&)> callback);
  void OnConfirmClicked();
  void OnCloseClicked();

 private:
  Profile::ProfileManager* Manager();
  // Starts the closing; the popup disappears only when the turn in OnHide ends.
  void Hide();
};

// The player's profile with the sound, music and vibration switches.
class ProfilePopup : public PopupBase {
  ENG_COMPONENT(ProfilePopup, "ProfilePopup")
 public:
  static constexpr float kGrowDuration = 0.35f;

  eng::Ref<eng::RectTransform> _panel;
  eng::Ref<SettingPanel> _settingPanel;
  eng::Ref<eng::Button> _closeButton;
  eng::Ref<eng::Button> _closeFullscreenButton;
  // The part that grows on showing; the dim layer is outside it and keeps its full size.
  eng::Ref<eng::RectTransform> _container;
  eng::Ref<eng::Image> _avatarImage;
  eng::Ref<eng::Button> _nameButton;
  eng::Ref<eng::Text> _nameText;

  static ProfilePopup* Build(eng::Transform* parent);

  void OnInit(UIManager* manager) override;
  void OnShow() override;
  void OnHide() override { PopupBase::OnHide(); }
  void UpdateName(const std::string& userName);

 private:
  void Close();
};
