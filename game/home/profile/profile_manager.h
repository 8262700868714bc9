#pragma once
#include <string>

#include "engine/core/engine.h"
#include "engine/core/signal.h"
#include "engine/platform/json_record.h"
#include "engine/render/sprite.h"

namespace Profile {

struct UserProfile {
  std::string Name = "You";
  int Level = 1;
  float ExperiencePoint = 0;
  int AvatarId = 0;
  bool IsLevelUp = false;  // a level-up whose home popup has not been closed yet

  UserProfile() = default;
  UserProfile(const UserProfile&) = default;
  UserProfile& operator=(const UserProfile&) = default;
  // Copies name, level, experience and avatar; the pending level-up flag starts clear.
  static UserProfile CopyOf(const UserProfile& other);
};
ENG_RECORD_FIELDS(UserProfile, Name, Level, ExperiencePoint, AvatarId, IsLevelUp)

// Global service owning the saved profile; grants experience and levels the player up.
class ProfileManager : public eng::Component {
  ENG_COMPONENT(ProfileManager, "Profile.ProfileManager")
 public:
  static constexpr const char* SAVE = "profile_data";
  static constexpr float kExperiencePerGrant = 50;

  UserProfile User;  // configured profile of a new player until loaded
  int _expToNextLevel = 50;

  eng::Signal<> OnExperiencePointObtained;
  eng::Signal<> OnNameChanged;
  eng::Signal<const eng::Sprite*> OnAvatarChanged;
  eng::Signal<> OnLevelUp;

  // Registers on the global locator and loads.
  void Awake() override;

  // Grants one portion of experience and saves; true when it levelled the player up.
  bool ObtainExperiencePoint();
  void SetName(const std::string& name);
  void SetAvatar(int id, const eng::Sprite* avatar);
  int GetRequirementExperiencePoint() const { return User.Level * _expToNextLevel; }
  // Does not save.
  void LevelUp();
  void LevelUpDirectly();
  void Save();
  void Load();
};

}  // namespace Profile
