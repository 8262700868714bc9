/*
 * Runs the game session against a saved choice and a small decor table, and checks the character
 * it builds. StoreCharacter writes the choice to disk, DecorRun then starts over that directory,
 * MakeSession adds the session, and the first frame builds the character. Later choices go through
 * SetSelectedItem, followed by GenCharacter and UpdateAvatar. The last test uses a bare engine
 * instead and keeps the session's object inactive, so that no character is built.
 */
#include <gtest/gtest.h>

#include "engine/anim/skeleton.h"
#include "engine/platform/encoding.h"
#include "game/core/character/motion_state_machine.h"
#include "game/core/session/game_session.h"
#include "tests/game/core/decor_run.h"

using namespace eng;

namespace {

// Three characters (the last one has no template) and one more category.
constexpr const char* kDecor = R"({"CategoryAssets":[
  {"Name":"CharacterChanger","OptionDatas":[
    {"IconDefault":"avatar0","PrefabSkeleton":{"Skeleton":"character","Skin":"girl/default"}},
    {"IconDefault":"avatar1","PrefabSkeleton":{"Skeleton":"character","Skin":"boy/default"}},
    {"IconDefault":"avatar2","PrefabSkeleton":{"Skeleton":"character","Skin":"boy/chef"}},
    {"IconDefault":"avatar3"}]},
  {"Name":"PetChanger","OptionDatas":[{}]}
]})";

// Saves a decor state as Base64 over JSON. The id is used twice, as the selected item and as an
// unlocked one: id 2 gives "SelectedItemID":2 and "UnlockedItems":[0,2]. Doubled braces are fmt's
// escape for literal ones. The prefs are saved and closed here, and the tests call this before
// they construct DecorRun on the same directory.
void StoreCharacter(const std::filesystem::path& dir, int id) {
  PlayerPrefs::Open(dir);
  PlayerPrefs::SetString(
      "Decor.DataDecor",
      Base64::Encode(fmt::format(R"({{"CategoryDataList":[{{"ID":0,"SelectedItemID":{0},)"
                                 R"("UnlockedItems":[0,{0}]}},{{"ID":1,"SelectedItemID":0,)"
                                 R"("UnlockedItems":[0]}}]}})",
                                 id)));
  PlayerPrefs::Save();
  PlayerPrefs::Close();
}

struct GameSessionTest : ::testing::Test {
  TempDir dir{"session"};
  ScopedLogCapture log;

  // The loading scene's kept-alive session with its character container.
  static GameSession* MakeSession() {
    GameObject* go = GameObject::Create("GameSession");
    Engine::Current().DontDestroyOnLoad(go);
    GameObject* container = GameObject::Create("CharacterContainer", go->transform());
    auto* s = go->AddComponent<GameSession>();
    // Set after AddComponent but before any frame runs. The character is built in the first Step,
    // so the container is known by then; a test must not step between the two.
    s->_characterContainer = container;
    return s;
  }
  // Needs a character with a SkeletonAnimation on the object itself; there is no null check.
  static std::string Skin(GameObject* character) {
    return character->GetComponent<SkeletonAnimation>()->skinName();
  }
};

// Gives the session's Pizza slot a real component with an object behind it. The handler calls do
// nothing, because the test only watches whether that object is destroyed.
class FakePizza : public Component, public IPizzaHandler {
  ENG_COMPONENT(FakePizza, "FakePizza")
 public:
  IPizzaHandler* Register(Character::MotionStateMachine*, std::function<void()>) override {
    return this;
  }
  void SetUpPizza() override {}
  void Refresh() override {}
  void OnMouseDownHandle() override {}
  void OnMouseUpHandle() override {}
  void OnMouseDragHandle(Vector3) override {}
};

}  // namespace

TEST_F(GameSessionTest, StartBuildsTheSavedCharacterHiddenAndPoppingIn) {
  StoreCharacter(dir.path, 2);
  DecorRun run(dir.path, kDecor);
  GameSession* s = MakeSession();
  // No frame has run yet, so the session must have registered itself while it was being added.
  EXPECT_EQ(ServiceLocator::Global()->Get<GameSession>(), s);
  EXPECT_EQ(s->FoodType, EFoodType::None);
  EXPECT_FALSE(s->IsPlayAGame);
  run.Step(1.0 / 60);

  ASSERT_NE(s->Avatar, nullptr);
  EXPECT_EQ(s->Avatar->name, "avatar2");
  GameObject* c = s->MainCharacter();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->transform()->parent(), s->CharacterContainer()->transform());
  EXPECT_FALSE(c->activeSelf()) << "hidden until a scene shows it";
  EXPECT_FALSE(run.engine.IsTemplate(c));
  EXPECT_NE(s->CharacterMotion(), nullptr);
  EXPECT_EQ(Skin(c), "boy/chef");

  // Samples the pop-in at three times: about 0.017 s, 0.197 s and 0.397 s after the start. The
  // last lies past the 0.36 s duration, so the scale must be exactly 1 and not still on its way.
  float early = c->transform()->localScale().x;
  EXPECT_GE(early, 0.0f);
  EXPECT_LT(early, 0.5f);
  run.Step(0.18);
  float mid = c->transform()->localScale().x;
  EXPECT_GT(mid, early);
  run.Step(0.2);
  EXPECT_FLOAT_EQ(c->transform()->localScale().x, 1.0f) << "done after 0.36 s";
  EXPECT_EQ(c->transform()->localPosition(), Vector3(0, 0, 0));
}

TEST_F(GameSessionTest, GenCharacterReplacesTheCharacterWithTheNewChoice) {
  StoreCharacter(dir.path, 0);
  DecorRun run(dir.path, kDecor);
  GameSession* s = MakeSession();
  run.Step(0.5);
  // Held as a Ref so that it turns false when the object is destroyed; a raw pointer could not
  // show this.
  Ref<GameObject> first = s->MainCharacter();
  s->SetActiveCharacter(true);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(Skin(first.get()), "girl/default");

  run.decor()->SetSelectedItem(0, 1);
  s->GenCharacter();
  s->UpdateAvatar();
  // The frame lets the destruction take effect before the old reference and the container's child
  // count are checked.
  run.Step(1.0 / 60);
  EXPECT_FALSE(first) << "the old character is destroyed";
  ASSERT_NE(s->MainCharacter(), nullptr);
  EXPECT_EQ(Skin(s->MainCharacter()), "boy/default");
  EXPECT_EQ(s->Avatar->name, "avatar1");
  EXPECT_EQ(s->CharacterContainer()->transform()->childCount(), 1);
}

TEST_F(GameSessionTest, SavedCharacterWithoutOptionFallsBackToTheFirst) {
  // The table has character options 0 to 3, so 9 matches none and option 0 is used, with a log
  // entry naming the missing one.
  StoreCharacter(dir.path, 9);
  DecorRun run(dir.path, kDecor);
  GameSession* s = MakeSession();
  run.Step(1.0 / 60);
  ASSERT_NE(s->MainCharacter(), nullptr);
  EXPECT_EQ(Skin(s->MainCharacter()), "girl/default");
  EXPECT_EQ(s->Avatar->name, "avatar0");
  EXPECT_TRUE(log.Contains("no character option 9"));
}

TEST_F(GameSessionTest, OptionWithoutTemplateKeepsTheCharacter) {
  StoreCharacter(dir.path, 1);
  DecorRun run(dir.path, kDecor);
  GameSession* s = MakeSession();
  run.Step(1.0 / 60);
  GameObject* before = s->MainCharacter();
  // Option 3 has an icon but no PrefabSkeleton. The two parts therefore separate: the avatar
  // changes to avatar3 while the character object stays the same.
  run.decor()->SetSelectedItem(0, 3);
  s->GenCharacter();
  s->UpdateAvatar();
  run.Step(1.0 / 60);
  EXPECT_EQ(s->MainCharacter(), before);
  EXPECT_EQ(s->Avatar->name, "avatar3");
}

TEST_F(GameSessionTest, CharacterSurvivesSceneChanges) {
  StoreCharacter(dir.path, 1);
  DecorRun run(dir.path, kDecor);
  run.engine.scenes().Register("Home", "Scenes/Home", [] { GameObject::Create("home"); });
  GameSession* s = MakeSession();
  run.Step(0.1);
  // The character hangs below the session's kept-alive object, which is why loading Home does not
  // take it away.
  Ref<GameObject> c = s->MainCharacter();
  run.engine.scenes().LoadScene("Home");
  run.Step(0.1);
  EXPECT_TRUE(c);
  EXPECT_EQ(s->MainCharacter(), c.get());
}

TEST_F(GameSessionTest, NoCharacterAndFoodSlots) {
  Engine engine;
  ServiceLocator::ResetStatics();
  GameObject* go = GameObject::Create("GameSession");
  go->SetActive(false);  // not started: nothing built
  auto* s = go->AddComponent<GameSession>();
  s->SetActiveCharacter(true);  // no character: nothing happens
  s->SetActiveBackground(true);
  s->ClearSession();  // no pizza: nothing happens
  EXPECT_EQ(s->MainCharacter(), nullptr);

  GameObject* pizza = GameObject::Create("Pizza");
  s->Pizza = pizza->AddComponent<FakePizza>();
  s->ClearSession();
  // The pizza's object is gone only after a frame has run, so the check waits for it.
  engine.Step(1.0 / 60);
  EXPECT_FALSE(s->Pizza) << "the pizza's object is destroyed";

  GameObject* other = GameObject::Create("Someone");
  // A character can also be handed in from outside; SetActiveCharacter then acts on that object.
  s->SetCharacter(other);
  EXPECT_EQ(s->MainCharacter(), other);
  s->SetActiveCharacter(false);
  EXPECT_FALSE(other->activeSelf());
}
