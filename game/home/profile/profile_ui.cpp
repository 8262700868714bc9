/*
 * Shows the profile in a widget that follows ProfileManager's signals. Init fills each part once
 * from the saved profile, then subscribes, and OnDestroy cuts the subscriptions. The handlers skip
 * parts that are not set, so a layout may leave some out. Renaming goes through the rename popup,
 * and the new name comes back by OnNameChanged.
 */
#include "game/home/profile/profile_ui.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/service_locator.h"
#include "game/core/ui/ui_manager.h"
#include "game/home/profile/profile_popups.h"

namespace Profile {

void AvatarItem::Awake() {
  // Init uses both Refs, so Awake must have run before it; a missing component is skipped there.
  image = GetComponent<eng::Image>();
  button = GetComponent<eng::Button>();
}

void AvatarItem::Init(const eng::Sprite* sprite, int id, std::function<void(int)> callback) {
  if (image) image->set_sprite(sprite);
  avatarId = id;
  // The id is read at the click, not stored in the listener, so it follows later changes of
  // avatarId. Each Init adds one more listener, so calling it twice would report a click twice.
  if (button && callback)
    button->onClick.AddListener([this, callback = std::move(callback)] { callback(avatarId); });
}

void ProfileUI::Init() {
  profile = ServiceLocator::Global()->Get<ProfileManager>();
  // The signals report only changes, so the present values are drawn by calling the handlers
  // directly. Null asks for the picture of the saved avatar id.
  OnAvatarChanged(nullptr);
  OnLevelUpCallback();
  OnNameChanged();
  OnExperiencePointObtained();
  if (btnRename) btnRename->onClick.AddListener([this] { OnButtonRenameClicked(); });
  ProfileManager* pm = profile.get();
  _subscriptions = {
      pm->OnExperiencePointObtained.Connect(this, [this] { OnExperiencePointObtained(); }),
      pm->OnLevelUp.Connect(this, [this] { OnLevelUpCallback(); }),
      pm->OnNameChanged.Connect(this, [this] { OnNameChanged(); }),
      pm->OnAvatarChanged.Connect(this, [this](const eng::Sprite* s) { OnAvatarChanged(s); }),
  };
}

void ProfileUI::OnDestroy() {
  // The manager is a global service and can outlive this widget; a connection left open would call
  // into a destroyed object.
  for (auto& c : _subscriptions) c.Disconnect();
  _subscriptions.clear();
}

void ProfileUI::OnExperiencePointObtained() {
  // Same requirement as GetRequirementExperiencePoint: at level 4 with the default 50, 100 points
  // fill 100 / 200 = 0.5.
  if (experienceBar && profile)
    experienceBar->fillAmount = profile->User.ExperiencePoint /
                                static_cast<float>(profile->_expToNextLevel * profile->User.Level);
}

// A level-up also starts the new level's experience at 0: the bar follows.
void ProfileUI::OnLevelUpCallback() {
  if (levelText && profile) levelText->text = fmt::format("Lv.{0}", profile->User.Level);
  OnExperiencePointObtained();
}

void ProfileUI::OnNameChanged() {
  if (nameText && profile) nameText->text = profile->User.Name;
}

// Null: the picture of the saved avatar id from the list.
void ProfileUI::OnAvatarChanged(const eng::Sprite* avatar) {
  if (!avatarImage) return;
  if (!avatar && profile) {
    const int id = profile->User.AvatarId;
    // A saved id may not fit the list: with 6 pictures only 0 to 5 are valid. For any other id the
    // current picture stays.
    if (id < 0 || id >= static_cast<int>(avatarList.size())) {
      eng::Log::Warning("ProfileUI: no avatar picture for id {}", id);
      return;
    }
    avatar = avatarList[static_cast<size_t>(id)];
  }
  avatarImage->set_sprite(avatar);
}

void ProfileUI::OnAvatarSelectionClick() {
  if (avatarSelectionRect) avatarSelectionRect->SetActive(!avatarSelectionRect->activeSelf());
}

void ProfileUI::ShowPopupRename(bool) {
  // No callback is needed here: confirming calls SetName, whose OnNameChanged this widget already
  // follows.
  if (UIManager::HasInstance()) UIManager::Instance()->ShowPopup<PopupRename>();
}

void ProfileUI::OnButtonRenameClicked() {
  Framework::AudioHelper::PlaySound(ESound::click);
  ShowPopupRename(true);
}

void ProfileUI::OnButtonAvatarClicked() {
  Framework::AudioHelper::PlaySound(ESound::click);
  OnAvatarSelectionClick();
}

}  // namespace Profile
