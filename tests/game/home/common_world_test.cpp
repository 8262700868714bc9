/*
 * Exercises the objects standing in the home scene: the pet, a pressable button, the wheel's
 * tutorial hand, the pictures that follow the decor choice, and a skeleton tint. The World fixture
 * loads a small catalogue and a pet skeleton from JSON and registers the user and decor records
 * before any tested object exists. Pet builds on it, adding one wired pet. Components that need
 * references are made through MakeConfigured, whose lambda fills in their fields. Tests then emit
 * a trigger signal or change the saved choice, step the engine, and look at the animation,
 * collider or sprite that results.
 */
#include <gtest/gtest.h>

#include "tests/support/make_component.h"
#include "tests/support/temp_dir.h"

#include "engine/anim/skeleton.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/platform/prefs.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/core/decor/decor_data.h"
#include "game/core/service_locator.h"
#include "game/home/common/home_world.h"

using namespace eng;
using namespace Home;

namespace {

// The pet tests are timed against these durations: the touch of 0.5 s is checked at 0.4 and 0.6 s,
// the hello of 0.8 s at 0.9 s.
constexpr const char* kPet = R"({"name":"homepet","animations":{
  "touch_reindeer":{"duration":0.5},"idle_reindeer":{"duration":1.0},
  "reindeer_hello":{"duration":0.8}}})";

// Tests address categories and options by their position here, so the background is category 1 and
// the table category 2; reordering the entries breaks them.
constexpr const char* kDecor = R"({"CategoryAssets":[
  {"Name":"CharacterChanger","OptionDatas":[{}]},
  {"Name":"BackgroundChanger","OptionDatas":[{"ImageSprite":"bg0"},{"ImageSprite":"bg1"}]},
  {"Name":"TableChanger","OptionDatas":[{"ImageSprite":"t0"},{"ImageSprite":"t1"},{"ImageSprite":"t2"}]}
]})";

struct World : ::testing::Test {
  TempDir tmp{"homeworld"};
  Engine engine;
  ScopedLogCapture log;
  std::shared_ptr<Decor::DecorAsset> asset;

  World() {
    engine.app().persistentDataPath = tmp.path.string();
    PlayerPrefs::Open(tmp.path);
    ServiceLocator::ResetStatics();
    SkeletonLibrary::Instance().LoadJson("homepet", kPet, "test");
    GameObject* go = GameObject::Create("DataManager");
    auto* user = go->AddComponent<DataUser>();
    auto* decor = go->AddComponent<Decor::DataDecor>();
    auto* dm = go->AddComponent<DataManager>();
    // The fixture keeps the catalogue so that tests can compare a shown sprite with the very entry
    // it should come from.
    asset = Decor::DecorAsset::LoadJson(kDecor, "test");
    dm->AssetsList.push_back(asset);
    dm->GameDatasList.emplace_back(user);
    dm->GameDatasList.emplace_back(decor);
  }
  ~World() override { PlayerPrefs::Close(); }

  Decor::DataDecor* decor() { return DataManager::Instance()->GetData<Decor::DataDecor>(); }
  void Seconds(double s) {
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) engine.Step(1.0 / 60);
  }
};

// The pet as scene data: skeleton, collider, trigger and changer on one object.
struct Pet : World {
  PetChanger* pet = nullptr;
  SkeletonAnimation* skeleton = nullptr;
  BoxTrigger* trigger = nullptr;
  BoxCollider2D* box = nullptr;

  Pet() {
    pet = MakeConfigured<PetChanger>(engine, "Pet", [this](PetChanger* p) {
      GameObject* go = p->gameObject();
      skeleton = go->AddComponent<SkeletonAnimation>();
      skeleton->skeletonDataName = "homepet";
      box = go->AddComponent<BoxCollider2D>();
      trigger = go->AddComponent<BoxTrigger>();
      p->_petName = PetName::reindeer;
      p->_boxTrigger = trigger;
      p->_skeleton = skeleton;
    });
    engine.Step(1.0 / 60);
  }
  // Gives an empty string when nothing plays on the track, so a comparison fails with a message
  // instead of following a null entry.
  std::string Current() {
    TrackEntry* e = skeleton->state().GetCurrent(PetChanger::kTrack);
    return e ? e->animationName() : "";
  }
};

}  // namespace

TEST_F(Pet, TapPlaysTouchOnceWithColliderOffThenIdles) {
  // Emitting the signal directly skips the hit test, so the collider's state is a result to check
  // here and not a condition for the tap.
  trigger->OnPressed.Emit(EntityName::Pet);
  EXPECT_EQ(Current(), "touch_reindeer");
  EXPECT_FALSE(box->enabled());  // the tap dispatch cannot hit it while it plays
  Seconds(0.4);
  EXPECT_EQ(Current(), "touch_reindeer");
  EXPECT_FALSE(box->enabled());
  Seconds(0.2);
  EXPECT_EQ(Current(), "idle_reindeer");
  EXPECT_TRUE(box->enabled());
  Seconds(1.0);  // every completion sets the idle again
  EXPECT_EQ(Current(), "idle_reindeer");
  EXPECT_TRUE(box->enabled());
}

TEST_F(Pet, DecorChangePopsInPlaysTheOptionOnceThenIdles) {
  // Asks for a loop, yet the idle must take over after one pass. The scale is zero straight after
  // the call and back to 1 within 0.4 s.
  pet->SetAnimation("reindeer_hello", true);
  EXPECT_EQ(pet->transform()->localScale(), (Vector3{0, 0, 0}));
  EXPECT_EQ(Current(), "reindeer_hello");
  Seconds(0.4);
  EXPECT_NEAR(pet->transform()->localScale().x, 1, 1e-4);
  Seconds(0.5);  // the looping option gives way to the idle at its first end
  EXPECT_EQ(Current(), "idle_reindeer");
}

TEST_F(Pet, DisabledPetStopsListening) {
  pet->gameObject()->SetActive(false);
  trigger->OnPressed.Emit(EntityName::Pet);
  // Switched on again only after the press, so a press that was stored and replayed on enabling
  // would show up as the touch animation.
  pet->gameObject()->SetActive(true);
  EXPECT_NE(Current(), "touch_reindeer");
  EXPECT_TRUE(box->enabled());
}

TEST_F(World, WorldButtonClicksOnEachPressWhileEnabled) {
  BoxTrigger* trigger = nullptr;
  auto* button = MakeConfigured<WorldButton>(engine, "Wheel", [&](WorldButton* b) {
    b->gameObject()->AddComponent<BoxCollider2D>();
    trigger = b->gameObject()->AddComponent<BoxTrigger>();
    trigger->Name = EntityName::LuckyWheel;
    b->_boxTrigger = trigger;
  });
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  trigger->OnPressed.Emit(EntityName::LuckyWheel);
  // The mouse handler raises the same signal as the direct emit above, which makes two clicks.
  trigger->OnMouseButtonDown();
  EXPECT_EQ(clicks, 2);
  button->set_enabled(false);
  trigger->OnPressed.Emit(EntityName::LuckyWheel);
  EXPECT_EQ(clicks, 2);
}

TEST_F(World, LuckyWheelTutorialHandToggles) {
  auto* wheel = GameObject::Create("Stand")->AddComponent<LuckyWheelButton>();
  GameObject* hand = GameObject::Create("Hand");
  wheel->_handTutorialGo = hand;
  wheel->SetActiveTutorial(false);
  EXPECT_FALSE(hand->activeSelf());
  wheel->SetActiveTutorial(true);
  EXPECT_TRUE(hand->activeSelf());
}

TEST_F(World, DecorReadersShowTheChosenPictureWhenEnabled) {
  // Both choices are saved before the readers exist, so no change event can reach them: the right
  // picture proves that they read the saved choice on being enabled.
  decor()->SetSelectedItem(2, 2);  // table
  decor()->SetSelectedItem(1, 1);  // background
  auto* table = MakeConfigured<TableUpdater>(engine, "Table", [](TableUpdater* u) {
    u->_backgroundSr = u->gameObject()->AddComponent<SpriteRenderer>();
  });
  auto* bg = MakeConfigured<BackgroundUpdater>(engine, "Bg", [](BackgroundUpdater* u) {
    u->_backgroundSr = u->gameObject()->AddComponent<SpriteRenderer>();
  });
  EXPECT_EQ(table->_backgroundSr->sprite(), asset->CategoryAssets[2]->OptionDatas[2].ImageSprite);
  EXPECT_EQ(bg->_backgroundSr->sprite(), asset->CategoryAssets[1]->OptionDatas[1].ImageSprite);

  // Changed at home while the reader's object is off: shown when it is enabled again.
  table->gameObject()->SetActive(false);
  decor()->SetSelectedItem(2, 0);
  table->gameObject()->SetActive(true);
  EXPECT_EQ(table->_backgroundSr->sprite(), asset->CategoryAssets[2]->OptionDatas[0].ImageSprite);
}

TEST_F(World, SkeletonColorChangerAppliesColours) {
  auto* changer = GameObject::Create("Tint")->AddComponent<Games::SkeletonColorChanger>();
  auto* sk = changer->gameObject()->AddComponent<SkeletonAnimation>();
  changer->_meshRenderer = sk;
  // The text form takes effect at once, with no frame stepped. Its last two digits are the alpha:
  // hex 80 is 128, or about 0.502 of 255.
  changer->ChangeColor(std::string("#FF000080"));
  EXPECT_NEAR(sk->color.r, 1, 1e-4);
  EXPECT_NEAR(sk->color.a, 128 / 255.0, 1e-4);
  // The Color form waits before it applies. Two calls in a row leave two changes pending, and the
  // later blue must win once 9 frames have passed.
  changer->ChangeColor(Color{0, 1, 0, 1});
  changer->ChangeColor(Color{0, 0, 1, 1});
  EXPECT_NEAR(sk->color.r, 1, 1e-4);  // not yet
  Seconds(0.15);
  EXPECT_EQ(sk->color, (Color{0, 0, 1, 1}));  // applied in the order the delays end
}
