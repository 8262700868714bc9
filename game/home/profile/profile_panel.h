#pragma once
#include <functional>
#include <string>

#include "engine/tween/ease.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/core/ui/ui_manager.h"
#include "game/home/profile/profile_manager.h"

// "Level $" localized, with the level in place of "$".
std::string LocalizedLevelText(int level);

// The home's profile header: avatar, name, level and the experience bar.
class ProfilePanel : public eng::Component {
  ENG_COMPONENT(ProfilePanel, "ProfilePanel")
 public:
  static constexpr const char* kRenamePopupKey = "PopupRename";
  static constexpr const char* kProfilePopupKey = "ProfilePopup";

  eng::Ref<eng::Image> _avatarImage;
  eng::Ref<eng::Text> _nameText;
  eng::Ref<eng::Text> _levelText;
  eng::Ref<eng::Image> _levelProgressImage;
  eng::Ref<eng::Button> _changeNameButton;
  eng::Ref<eng::Button> _profileButton;
  eng::Ref<UIManager> _uiManager;
  eng::Ref<eng::RectTransform> _rectTransform;

  static ProfilePanel* Build(eng::Transform* parent);

  void OnInit(UIManager* manager);
  ProfilePanel* UpdateName();
  ProfilePanel* UpdateLevel();
  ProfilePanel* UpdateProgress();
  ProfilePanel* UpdateAvatar();
  // Slides the panel to anchored y `target` after `delay`; `onComplete` runs at the end when set.
  void OnChangeAnchorPositionY(float delay, float duration, int target, eng::Ease ease,
                               std::function<void()> onComplete = {});
  void OnShow() {}
  void OnHide() {}

 private:
  static Profile::ProfileManager* Manager();
};
