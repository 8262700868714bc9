#pragma once
#include <functional>
#include <vector>

#include "engine/core/signal.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets.h"
#include "game/home/profile/profile_manager.h"

namespace Profile {

// One avatar choice: its picture, and its id handed to the callback on click.
class AvatarItem : public eng::Component {
  ENG_COMPONENT(AvatarItem, "Profile.AvatarItem")
 public:
  eng::Ref<eng::Image> image;
  eng::Ref<eng::Button> button;
  int avatarId = 0;

  void Awake() override;
  void Init(const eng::Sprite* sprite, int id, std::function<void(int)> callback);
};

// Older profile widget: avatar, level, name and experience bar kept up to date by the manager's
// events.
class ProfileUI : public eng::Component {
  ENG_COMPONENT(ProfileUI, "Profile.ProfileUI")
 public:
  eng::Ref<eng::GameObject> avatarSelectionRect;
  eng::Ref<eng::Image> avatarImage;
  eng::Ref<eng::Text> levelText;
  eng::Ref<eng::Text> nameText;
  eng::Ref<eng::Image> experienceBar;
  eng::Ref<eng::Button> btnRename;
  eng::Ref<eng::Button> btnAvatar;
  eng::Ref<AvatarItem> avatarItem;
  std::vector<const eng::Sprite*> avatarList;  // by avatar id
  eng::Ref<ProfileManager> profile;

  void Start() override { Init(); }
  void OnDestroy() override;

  void Init();
  void OnExperiencePointObtained();
  void OnLevelUpCallback();
  void OnNameChanged();
  void OnAvatarChanged(const eng::Sprite* avatar);
  void OnAvatarSelectionClick();
  void ShowPopupRename(bool show);
  void OnButtonRenameClicked();
  void OnButtonAvatarClicked();

 private:
  std::vector<eng::Connection> _subscriptions;
};

}  // namespace Profile
