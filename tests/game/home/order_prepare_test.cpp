/*
 * Steps the preparation popup through its opening and reads what the player would see. Showing it
 * starts two timelines: viewer comments that add bubbles to the feed, and a wait after which the
 * mission draws an order, the card pops in and Play becomes usable. Pressing Play then loads the
 * scene that fits the session's food type, so each test sets that type before OnShow.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/haptics.h"
#include "engine/ui/rect_transform.h"
#include "game/core/config/game_config.h"
#include "game/core/loading/scene_loader.h"
#include "game/home/order/popup_prepare.h"
#include "tests/game/home/order_run.h"

using namespace eng;

namespace {

// The preparation popup over the order run, with a live comment feed and the two making scenes.
struct PrepareTest : ::testing::Test, OrderRun {
  ScopedLogCapture log;
  // The handler and the popup get raw pointers to these two assets, so the fixture has to keep
  // them alive.
  std::shared_ptr<CommentAsset> comments = std::make_shared<CommentAsset>();
  std::shared_ptr<ViewerNameAsset> names = std::make_shared<ViewerNameAsset>();
  RectTransform* feed = nullptr;
  Home::PopupPrepare* popup = nullptr;

  PrepareTest() {
    comments->ContentsStartGame = {"Jelly hello"};
    comments->ContentsStartDalgonaGame = {"Candy hello"};
    // With a single name in the list, a drawn viewer can be checked by name whatever the seed.
    names->Contents = {"Mia"};
    GameObject* loaderGo = GameObject::Create("SceneLoader");
    // Pressing Play changes the scene, and the loader has to outlive the one it was created in.
    run.engine.DontDestroyOnLoad(loaderGo);
    loaderGo->AddComponent<SceneLoader>();
    // The scenes are registered with empty builders: the tests look at the name of the active
    // scene and not at its content.
    for (const char* s : {"Jelly", "Dalgona"})
      run.engine.scenes().Register(s, std::string("Assets/_Game/Scenes/") + s, [] {});

    feed = UI::CreateElement("Feed");
    GameObject* hgo = GameObject::Create("Comments");
    auto* handler = hgo->AddComponent<CommentHandler>();
    handler->_commentTemplate = BubbleTemplate();
    handler->_commentParent = feed;
    handler->_asset = comments.get();
    handler->_spriteAvatar = {Pic("viewer_a")};

    popup = Home::PopupPrepare::Build(nullptr);
    popup->_commentHandler = handler;
    popup->_viewerNameAsset = names.get();
    popup->_viewerAvatarSprites = {Pic("viewer_avatar")};
    DataManager::Instance();
    popup->OnInit(nullptr);
  }
  // Builds by hand the object tree that a comment bubble refers to: the text sits on Layout and
  // the avatar on Pop, both children of the bubble's own rect.
  static GameObject* BubbleTemplate() {
    GameObject* t = Engine::Current().CreateTemplate("Bubble");
    auto* rect = t->AddComponent<RectTransform>();
    auto* c = t->AddComponent<CommentControl>();
    c->rect = rect;
    c->_layoutImage = t->AddComponent<Image>();
    RectTransform* layout = UI::CreateElement("Layout", rect);
    c->layout_txt = layout;
    c->txt_content = layout->gameObject()->AddComponent<Text>();
    RectTransform* pop = UI::CreateElement("Pop", rect);
    c->_localScale = pop;
    c->img_avatar = pop->gameObject()->AddComponent<Image>();
    return t;
  }
  // Bubbles waiting to be destroyed are still children of the feed, so they are left out of the
  // count.
  size_t Bubbles() const {
    size_t n = 0;
    for (Transform* t : feed->children())
      if (auto* c = t->GetComponent<CommentControl>(); c && !c->IsDestroyPending()) ++n;
    return n;
  }
  Games::Mission::MissionPanel* card() { return popup->_missionPanel.get(); }
  // 0 while the card is hidden and 1 once it has fully popped in.
  float CardScale() { return card()->_content->localScale().x; }
  bool PlayUsable() { return popup->_playButton->interactable; }
  std::string ActiveScene() {
    Scene* s = run.engine.scenes().GetActiveScene();
    return s ? s->name() : "";
  }
};

// Counted from OnShow, the checks fall at 0.75, 0.85, 1.65, 1.95, 2.05, 2.45, 2.55 and 2.75 s.
// They lie 0.05 s to either side of the 0.8, 2.0 and 2.5 s marks, so a frame more or less does not
// change the result.
TEST_F(PrepareTest, CommentsEveryTickThenOrderAtTwoSecondsThenPlayHalfASecondLater) {
  session->FoodType = EFoodType::Jelly;
  Random::SetSeed(5);
  run.Step(0.1);
  popup->OnShow();
  EXPECT_EQ(Bubbles(), 1u) << "the streamer's welcome at once";
  EXPECT_FALSE(PlayUsable());
  EXPECT_TRUE(popup->_playButtonOffGo->activeSelf());
  EXPECT_EQ(CardScale(), 0);
  run.Step(0.75);
  EXPECT_EQ(Bubbles(), 1u);
  run.Step(0.1);
  EXPECT_EQ(Bubbles(), 2u) << "first viewer comment 0.8 s after opening";
  run.Step(0.8);
  EXPECT_EQ(Bubbles(), 3u);

  run.Step(0.3);  // 1.95 s
  EXPECT_FALSE(mission->HasOrder());
  run.Step(0.1);  // 2.05 s
  ASSERT_TRUE(mission->HasOrder());
  EXPECT_EQ(mission->ViewerName, "Mia");
  EXPECT_EQ(mission->ViewerAvatar, Pic("viewer_avatar"));
  EXPECT_EQ(card()->_nameText->text, "Mia");
  EXPECT_EQ(card()->_rewardText->text, "300");
  const auto& calls = run.engine.GetModule<Haptics>().calls();
  // Stops the test before back() is called on an empty list.
  ASSERT_FALSE(calls.empty());
  EXPECT_TRUE(calls.back().vibrate);
  EXPECT_EQ(calls.back().milliseconds, 100);
  EXPECT_FALSE(PlayUsable());

  run.Step(0.4);  // 2.45 s: the card still popping in
  EXPECT_FALSE(PlayUsable());
  EXPECT_TRUE(popup->_playButtonOffGo->activeSelf());
  run.Step(0.1);
  EXPECT_TRUE(PlayUsable());
  EXPECT_FALSE(popup->_playButtonOffGo->activeSelf());
  EXPECT_FLOAT_EQ(CardScale(), 1);
  run.Step(0.2);
  EXPECT_GT(popup->_playButton->transform()->localScale().x, 1.0f) << "Play pulses";
}

TEST_F(PrepareTest, CardShowsTheOrderPicturesAndATransparentGlitterWhenThereIsNone) {
  session->FoodType = EFoodType::Jelly;
  // Leaves item 0 as the one unlocked glitter, which gives an order without glitter; the card's
  // third picture then stays in place with alpha 0.
  JellyCategory(EFoodSubDataType::JellyBlink).UnlockedItems = {0};
  popup->OnShow();
  // 2.6 s is past both the draw at 2 s and the card's half second.
  run.Step(2.6);
  auto* plates = &card()->_plateContentList;
  auto* jellyPlate = (*plates)[0].get();
  EXPECT_TRUE(jellyPlate->gameObject()->activeSelf());
  EXPECT_FALSE((*plates)[1]->gameObject()->activeSelf());
  EXPECT_EQ(jellyPlate->ImgList[0]->sprite(), mission->GetFoodInfoData("Liquid"));
  EXPECT_EQ(jellyPlate->ImgList[1]->sprite(), mission->GetFoodInfoData("Topping"));
  EXPECT_EQ(jellyPlate->ImgList[2]->color.a, 0.0f);
  EXPECT_EQ(card()->_rewardText->text, "300");
}

TEST_F(PrepareTest, DalgonaLabelsPlayAndLoadsTheDalgonaScene) {
  session->FoodType = EFoodType::Dalgona;
  popup->OnShow();
  EXPECT_EQ(popup->_txtPlayButton->text, "Make Dalgona");
  // Play has a usable and an unusable look with a text of its own, and both must carry the label.
  EXPECT_EQ(popup->_txtPlayButtonOff->text, "Make Dalgona");
  run.Step(2.6);
  EXPECT_TRUE(card()->_plateContentList[1]->gameObject()->activeSelf());
  EXPECT_EQ(card()->_plateContentList[1]->ImgList[0]->sprite(),
            mission->GetFoodInfoData("Dalgona"));
  popup->_playButton->onClick.Invoke();
  run.Step(1);
  EXPECT_EQ(ActiveScene(), "Dalgona");
}

TEST_F(PrepareTest, NoneFoodTypeMakesJelly) {
  session->FoodType = EFoodType::None;
  popup->OnShow();
  EXPECT_EQ(popup->_txtPlayButton->text, "Make Jelly");
  run.Step(2.6);
  // The order has to hold its items before the first one is read below.
  ASSERT_GE(mission->FoodInfos().size(), 3u);
  EXPECT_EQ(mission->FoodInfos()[0].Type, EFoodType::Jelly);
  popup->_playButton->onClick.Invoke();
  run.Step(1);
  EXPECT_EQ(ActiveScene(), "Jelly");
}

TEST_F(PrepareTest, HidingStopsTheCommentsButNotTheOrderDraw) {
  session->FoodType = EFoodType::Jelly;
  popup->OnShow();
  run.Step(0.9);
  ASSERT_EQ(Bubbles(), 2u);
  popup->OnHide();
  // Ends 2.4 s after opening. Unstopped comments would have added a bubble at 1.6 s, while the
  // order is due at 2 s.
  run.Step(1.5);
  EXPECT_EQ(Bubbles(), 2u);
  EXPECT_TRUE(mission->HasOrder()) << "the 2 s wait runs on once hidden";
}

}  // namespace
