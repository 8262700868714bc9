/*
 * Holds the player's profile and stores it as one JSON string under a single preferences key.
 * Awake puts the manager on the global locator when there is one, then loads; with no entry yet,
 * the configured profile is saved as the first one. Experience counts within a level, and reaching
 * level times _expToNextLevel raises the level. SetName and SetAvatar save before they emit, so
 * their listeners run with the change already stored.
 */
#include "game/home/profile/profile_manager.h"

#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "game/core/data/prefs_entry.h"
#include "game/core/service_locator.h"

namespace Profile {

UserProfile UserProfile::CopyOf(const UserProfile& other) {
  UserProfile p;
  p.Name = other.Name;
  p.Level = other.Level;
  p.ExperiencePoint = other.ExperiencePoint;
  p.AvatarId = other.AvatarId;
  return p;
}

void ProfileManager::Awake() {
  if (auto* global = ServiceLocator::Global()) global->Register<ProfileManager>(this);
  Load();
}

bool ProfileManager::ObtainExperiencePoint() {
  User.ExperiencePoint += kExperiencePerGrant;
  eng::Log::Error("ObtainExperiencePoint ==============================={}",
                  GetRequirementExperiencePoint());
  // A level-up returns before OnExperiencePointObtained, so listeners must redraw the bar on
  // OnLevelUp too. With the default 50 per level, level 1 needs one grant (50 of 50) and level 2
  // needs two (100 of 100).
  if (User.ExperiencePoint >= static_cast<float>(GetRequirementExperiencePoint())) {
    LevelUp();
    Save();
    return true;
  }
  Save();
  OnExperiencePointObtained.Emit();
  return false;
}

void ProfileManager::SetName(const std::string& name) {
  User.Name = name.empty() ? "You" : name;
  Save();
  OnNameChanged.Emit();
}

void ProfileManager::SetAvatar(int id, const eng::Sprite* avatar) {
  User.AvatarId = id;
  Save();
  OnAvatarChanged.Emit(avatar);
}

void ProfileManager::LevelUp() {
  User.IsLevelUp = true;
  User.Level += 1;
  User.ExperiencePoint = 0;
  OnLevelUp.Emit();
}

void ProfileManager::LevelUpDirectly() {
  LevelUp();
  Save();
}

void ProfileManager::Save() { eng::PlayerPrefs::SetString(SAVE, eng::Json::Write(User)); }

void ProfileManager::Load() {
  if (!eng::PlayerPrefs::HasKey(SAVE)) {
    Save();
    return;
  }
  // A bad entry is set aside (its line names the field); the configured profile starts fresh.
  bool setAside = false;
  if (auto loaded = PrefsEntry::Load<UserProfile>(SAVE, &setAside))
    User = *loaded;
  else if (setAside)
    Save();
}

}  // namespace Profile
