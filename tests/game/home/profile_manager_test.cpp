/*
 * Checks how a player's profile gains experience, levels up and is saved. The manager reads the
 * stored record when it is created and writes changes back as JSON, so the tests compare its User
 * in memory with a fresh read of the preferences. A grant is 50 points and level L needs L times
 * the step, 50 unless a test changes it. Listeners connected to the manager count the events.
 */
#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "game/core/service_locator.h"
#include "game/home/profile/profile_manager.h"

using namespace eng;
using namespace Profile;

namespace {

struct ProfileRun : ::testing::Test {
  TempDir tmp{"profile"};
  Engine engine;
  ScopedLogCapture log;

  ProfileRun() {
    engine.app().persistentDataPath = tmp.path.string();
    PlayerPrefs::Open(tmp.path);
    // Drops services registered by an earlier test; the manager made later registers itself here.
    ServiceLocator::ResetStatics();
  }
  // Runs before the members are destroyed, so the preferences are closed while their folder still
  // exists.
  ~ProfileRun() override { PlayerPrefs::Close(); }

  // Creating the component loads the profile, so a test with a stored one must write it before
  // this call.
  ProfileManager* Make() { return GameObject::Create("Profile")->AddComponent<ProfileManager>(); }
  UserProfile Stored() {
    UserProfile p;
    // A record without a name would leave this value in place instead of a plausible default.
    p.Name = "unset";
    EXPECT_TRUE(Json::Read(PlayerPrefs::GetString(ProfileManager::SAVE), p));
    return p;
  }
};

}  // namespace

TEST_F(ProfileRun, NewPlayerIsWrittenWithTheFieldsInOrder) {
  auto* pm = Make();
  ProfileManager* found = nullptr;
  ASSERT_TRUE(ServiceLocator::Global()->TryGet(found));
  EXPECT_EQ(found, pm);
  EXPECT_EQ(PlayerPrefs::GetString(ProfileManager::SAVE),
            R"({"Name":"You","Level":1,"ExperiencePoint":0.0,"AvatarId":0,"IsLevelUp":false})");
}

TEST_F(ProfileRun, FirstGrantLevelsUpWithoutTheExperienceEvent) {
  auto* pm = Make();
  int obtained = 0, levelUps = 0;
  pm->OnExperiencePointObtained.Connect([&] { ++obtained; });
  pm->OnLevelUp.Connect([&] { ++levelUps; });
  // Level 1 needs 50 points, so a single grant fills it. The call returns true for a level-up, and
  // the experience event stays silent.
  EXPECT_TRUE(pm->ObtainExperiencePoint());
  EXPECT_EQ(pm->User.Level, 2);
  EXPECT_EQ(pm->User.ExperiencePoint, 0);
  EXPECT_TRUE(pm->User.IsLevelUp);
  EXPECT_EQ(obtained, 0);
  EXPECT_EQ(levelUps, 1);
  EXPECT_EQ(Stored().Level, 2);
  EXPECT_TRUE(Stored().IsLevelUp);
  EXPECT_TRUE(log.Contains("ObtainExperiencePoint ===============================50"));

  EXPECT_FALSE(pm->ObtainExperiencePoint());  // 50 of 100
  EXPECT_EQ(obtained, 1);
  EXPECT_EQ(Stored().ExperiencePoint, 50);
}

TEST_F(ProfileRun, GrantsNeededPerLevel) {
  auto* pm = Make();
  // Level L is left after exactly L grants: level 5 after ten in all.
  struct Case {
    int grants;
    int level;
  };
  int given = 0;
  // The grants are running totals: 1, 1+2, 1+2+3 and 1+2+3+4.
  for (auto c : {Case{1, 2}, Case{3, 3}, Case{6, 4}, Case{10, 5}}) {
    for (; given < c.grants; ++given) pm->ObtainExperiencePoint();
    EXPECT_EQ(pm->User.Level, c.level) << c.grants;
    EXPECT_EQ(pm->User.ExperiencePoint, 0) << c.grants;
  }
  pm->User.Level = 3;
  pm->User.ExperiencePoint = 100;
  // 100 + 50 meets the 150 that level 3 needs exactly.
  EXPECT_TRUE(pm->ObtainExperiencePoint());
  EXPECT_EQ(pm->User.Level, 4);
  EXPECT_EQ(pm->User.ExperiencePoint, 0);
}

TEST_F(ProfileRun, ExcessExperienceIsDiscardedWithALargerStepOrSmaller) {
  auto* pm = Make();
  pm->_expToNextLevel = 20;  // a grant is always 50
  pm->User.ExperiencePoint = 10;
  // 10 + 50 = 60 against a need of 20: one level is gained and the other 40 points are dropped,
  // not carried over.
  EXPECT_TRUE(pm->ObtainExperiencePoint());
  EXPECT_EQ(pm->User.ExperiencePoint, 0);
  pm->_expToNextLevel = 120;  // level 2 needs 240: five grants
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(pm->ObtainExperiencePoint());
  // Four grants make 200, short of 240; the fifth makes 250.
  EXPECT_TRUE(pm->ObtainExperiencePoint());
}

TEST_F(ProfileRun, SettersSaveAndRaise) {
  auto* pm = Make();
  int names = 0;
  const Sprite* avatar = nullptr;
  pm->OnNameChanged.Connect([&] { ++names; });
  pm->OnAvatarChanged.Connect([&](const Sprite* s) { avatar = s; });
  pm->SetName("Mia");
  EXPECT_EQ(Stored().Name, "Mia");
  // An empty name falls back to the default but still saves and raises the event, hence two name
  // events in all.
  pm->SetName("");
  EXPECT_EQ(pm->User.Name, "You");
  EXPECT_EQ(Stored().Name, "You");
  EXPECT_EQ(names, 2);
  Sprite s;
  pm->SetAvatar(3, &s);
  EXPECT_EQ(Stored().AvatarId, 3);
  EXPECT_EQ(avatar, &s);

  pm->LevelUp();  // alone it does not save
  EXPECT_EQ(Stored().Level, 1);
  pm->LevelUpDirectly();
  // Both level-ups are in this save: 1 to 2 by the unsaved call, then 2 to 3.
  EXPECT_EQ(Stored().Level, 3);
}

TEST_F(ProfileRun, StoredProfileWinsOverTheConfiguredOne) {
  PlayerPrefs::SetString(
      ProfileManager::SAVE,
      R"({"Name":"Zoe","Level":4,"ExperiencePoint":50.0,"AvatarId":2,"IsLevelUp":true})");
  auto* pm = Make();
  EXPECT_EQ(pm->User.Name, "Zoe");
  EXPECT_EQ(pm->User.Level, 4);
  // Level 4 times the step of 50.
  EXPECT_EQ(pm->GetRequirementExperiencePoint(), 200);
  EXPECT_TRUE(pm->User.IsLevelUp);
  auto copy = UserProfile::CopyOf(pm->User);
  EXPECT_EQ(copy.Name, "Zoe");
  // The copy takes the name but not the pending level-up.
  EXPECT_FALSE(copy.IsLevelUp);
}
