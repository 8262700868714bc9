#include <gtest/gtest.h>

#include "engine/physics/collider2d.h"
#include "engine/platform/prefs.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/comments/comment_asset.h"
#include "game/home/common/tutorial_controller.h"
#include "game/home/mission/daily_mission_manager.h"
#include "game/live/livestream/completed_popup.h"
#include "game/live/livestream/eat_fast_button.h"
#include "game/live/livestream/gift_popup.h"
#include "game/live/livestream/livestream_game_manager.h"
#include "game/live/livestream/livestream_screen.h"
#include "game/live/livestream/stand_in_burger.h"
#include "game/scenes/scene_builders.h"
#include "tests/game/scenes/flight_check.h"
#include "tests/game/scenes/show_run.h"

namespace {

using Livestream::CompletedPopup;
using Livestream::LivestreamGameManager;
using Livestream::LivestreamScreen;

// A drink handed over by the bubble tea game, as far as the live show uses it.
class FakeDrink : public eng::Component, public IBubbleTeaCup {
  ENG_COMPONENT(FakeDrink, "Tests.FakeDrink")
 public:
  bool collider = false;
  int refreshed = 0;
  std::function<void()> resume, pause, completed;
  FakeDrink* SetEnableCollider(bool enable) override {
    collider = enable;
    return this;
  }
  FakeDrink* RegisterDrink(std::function<void()> onResume, std::function<void()> onPause,
                           std::function<void()> onCompleted) override {
    resume = std::move(onResume);
    pause = std::move(onPause);
    completed = std::move(onCompleted);
    return this;
  }
  void Refresh() override { ++refreshed; }
  void OnMouseDownHandle() override {}
  void OnMouseUpHandle() override {}
  void OnMouseDragHandle(eng::Vector3) override {}
};

struct LiveShow : ShowRun {
  LivestreamGameManager* manager = nullptr;
  std::vector<JellyCup*> cups;

  // The jelly game played through and its cup taken to the live show.
  void ToLive() {
    PlayJelly();
    Click("StartLiveButton");
    Seconds(0.5);
    ASSERT_EQ(Active(), "Livestream");
    Frames(2);
    manager = Find<LivestreamGameManager>();
    ASSERT_NE(manager, nullptr);
    cups.clear();
    for (auto& c : *manager->_jellyCups) cups.push_back(c.get());
  }
  LivestreamScreen* Screen() { return manager->_uiManager->GetScreen<LivestreamScreen>(); }
  CompletedPopup* Popup() { return manager->_uiManager->GetPopup<CompletedPopup>(); }
  eng::Vector3 Mouth() { return manager->_characterMouth->position(); }
  // The press point of a cup (its collider) and where the pointer puts the cup at the mouth.
  eng::Vector2 Grab(JellyCup* cup) {
    auto* box = cup->_boxCollider2D.get();
    eng::Vector3 at = cup->transform()->TransformPoint({box->offset().x, box->offset().y, 0});
    return ShowRun::Screen(at);
  }
  eng::Vector2 AtMouth(JellyCup* cup) {
    auto* box = cup->_boxCollider2D.get();
    eng::Vector3 grab = cup->transform()->TransformPoint({box->offset().x, box->offset().y, 0});
    return ShowRun::Screen(Mouth() + (grab - cup->transform()->position()));
  }
  // Pressed, brought to the mouth, held there `seconds`, released.
  void Feed(JellyCup* cup, double seconds) {
    eng::Vector2 mouth = AtMouth(cup);
    Down(Grab(cup));
    Move(mouth);
    Seconds(seconds);
    Up(mouth);
  }
  double Experience() { return Profiles()->User.Level * 1000 + Profiles()->User.ExperiencePoint; }
};

TEST_F(LiveShow, SetsTheKeptJellyUpInEachJellyPlace) {
  ToLive();
  ExpectWired();
  EXPECT_TRUE(manager->_isInitialized);
  EXPECT_TRUE(Screen()->isShowing);
  EXPECT_TRUE(Session()->MainCharacter()->activeSelf());
  ASSERT_EQ(cups.size(), 2u);
  for (JellyCup* cup : cups) {
    EXPECT_NE(cup, Session()->Jelly.get()) << "a copy is eaten, the kept cup stays";
    EXPECT_FLOAT_EQ(cup->transform()->localScale().x, JellyCup::kEatingScale);
    EXPECT_TRUE(cup->_boxCollider2D->enabled());
    EXPECT_EQ(cup->gameObject()->layer(), 0);
    EXPECT_EQ(cup->MaxEatStep(), 3);
    EXPECT_EQ(cup->CurrentEatPhase(), 0);
    EXPECT_TRUE(cup->CanEat());
    EXPECT_FLOAT_EQ(cup->PlateSr()->color.a, 0);
    ASSERT_NE(cup->Jelly(), nullptr);
    EXPECT_NE(cup->Jelly(), dynamic_cast<JellyCup*>(Session()->Jelly.get())->Jelly())
        << "references point into the copy";
  }
  // Music, viewers and comments 1 s in; the donation banner 2 s later.
  EXPECT_FALSE(Screen()->_commentHandler->IsEnableToSpawnComment);
  Seconds(1.1);
  EXPECT_TRUE(Screen()->_commentHandler->IsEnableToSpawnComment);
  int viewers = manager->CurrentView();
  EXPECT_GE(viewers, 5000);
  EXPECT_LT(viewers, 22000);
  int bubbles = Screen()->_commentHandler->_commentParent->childCount();
  Seconds(1.6);
  EXPECT_GE(Screen()->_commentHandler->_commentParent->childCount(), bubbles + 2);
  EXPECT_FLOAT_EQ(Screen()->_donatePanel->transform()->localScale().x, 0);
  Seconds(0.8);
  EXPECT_GT(Screen()->_donatePanel->transform()->localScale().x, 0.5f);
}

// One bite at a time over every cup of the show: while one cup's bite runs, another cup held at
// the mouth takes none; it bites on the first drag frame after.
TEST_F(LiveShow, BitesAreSerialisedAcrossTwoCups) {
  ToLive();
  JellyCup* a = cups[0];
  JellyCup* b = cups[1];
  Down(Grab(a));
  Move(AtMouth(a));
  EXPECT_EQ(a->CurrentEatPhase(), 1);
  EXPECT_TRUE(manager->IsEating);
  EXPECT_FALSE(Screen()->EatFastButton()->_button->interactable) << "no eat-fast during a bite";
  Up(AtMouth(a));
  EXPECT_EQ(a->transform()->localPosition().x, 0) << "released, the cup goes back to its place";

  Down(Grab(b));
  Move(AtMouth(b));
  Frames(10);
  EXPECT_EQ(b->CurrentEatPhase(), 0) << "the other cup's bite is still running";
  Seconds(1.5);
  EXPECT_EQ(b->CurrentEatPhase(), 1);
  EXPECT_EQ(a->CurrentEatPhase(), 1);
  Up(AtMouth(b));
  Seconds(1.5);
  EXPECT_FALSE(manager->IsEating);
  EXPECT_TRUE(Screen()->EatFastButton()->_button->interactable);
}

// Three pictures, three bites: the glitter goes with the first, the topping with the second, the
// last empties the plate, turns the cup's collider off and ends the show once both are eaten.
TEST_F(LiveShow, EachCupIsEatenInThreeBitesAndTheShowEnds) {
  ToLive();
  double before = Experience();
  JellyCup* a = cups[0];
  eng::Vector2 mouth = AtMouth(a);
  Down(Grab(a));
  Move(mouth);
  EXPECT_FLOAT_EQ(a->Jelly()->BlinkSr()->color.a, 0);
  EXPECT_TRUE(a->Jelly()->ToppingHolder()->gameObject()->activeSelf());
  Seconds(1.4);
  EXPECT_EQ(a->CurrentEatPhase(), 2);
  EXPECT_FALSE(a->Jelly()->ToppingHolder()->gameObject()->activeSelf());
  Seconds(1.4);
  EXPECT_EQ(a->CurrentEatPhase(), 3);
  EXPECT_TRUE(a->IsCompleted);
  EXPECT_FALSE(a->_boxCollider2D->enabled());
  EXPECT_FALSE(manager->IsHitItem()) << "the last bite ends the press's drag";
  Seconds(1.4);
  Up(mouth);
  EXPECT_EQ(Lines("OnEatingJellyCompleted 1"), 1);
  EXPECT_FALSE(manager->_isDone);

  Feed(cups[1], 4.2);
  EXPECT_EQ(Lines("OnEatingJellyCompleted 1"), 2);
  EXPECT_TRUE(manager->_isDone);
  EXPECT_FALSE(Screen()->isShowing);
  EXPECT_TRUE(Showing("CompletedPopup - [Showing]"));
  EXPECT_DOUBLE_EQ(Experience(), before + 1000 - 0) << "one grant levels the new player up to 2";
  for (JellyCup* cup : cups) {
    EXPECT_FLOAT_EQ(cup->transform()->localScale().x, JellyCup::kEatingScale);
    EXPECT_TRUE(cup->IsCompleted) << "refreshed for the end screen, still eaten";
  }
}

// Two free uses, then a rewarded video each; one use per show; the label shows the count from
// before the use; experience is granted twice.
TEST_F(LiveShow, EatFastSpendsTheFreeUsesThenVideosAndGrantsExperienceTwice) {
  ToLive();
  EXPECT_EQ(Livestream::EatFastButton::count(), 2);
  Click("EatFastButton");
  EXPECT_EQ(Livestream::EatFastButton::count(), 1);
  EXPECT_EQ(Screen()->EatFastButton()->_countText->text, "2");
  EXPECT_TRUE(manager->IsBlock);
  EXPECT_FALSE(cups[0]->_boxCollider2D->enabled());
  Click("EatFastButton");
  EXPECT_EQ(Livestream::EatFastButton::count(), 1) << "the second press of a show does nothing";
  Seconds(0.7);
  EXPECT_LT(cups[0]->transform()->localScale().x, JellyCup::kEatingScale);
  EXPECT_FALSE(Showing("CompletedPopup - [Showing]"));
  Seconds(4);
  EXPECT_TRUE(Showing("CompletedPopup - [Showing]"));
  EXPECT_EQ(Lines("Completed"), 1);
  EXPECT_EQ(Profiles()->User.Level, 2);
  EXPECT_FLOAT_EQ(Profiles()->User.ExperiencePoint, 50) << "50 + 50 in one show";

  // A later show with no free use left: a video per use.
  Livestream::EatFastButton::set_count(0);
  Close();
  Open();
  ToLive();
  int eaten = Lines("Eat fast");
  EXPECT_TRUE(Screen()->EatFastButton()->_adsGo->activeSelf());
  ads.ready = false;
  Click("EatFastButton");
  EXPECT_FALSE(manager->IsBlock) << "no video, no use";
  ads.ready = true;
  Click("EatFastButton");
  Click("EatFastButton");
  ads.Grant(true);
  EXPECT_TRUE(manager->IsBlock);
  EXPECT_EQ(Lines("Eat fast"), eaten + 1) << "one use however many videos report";
}

TEST_F(LiveShow, CompletedPopupPaysTheOrderRewardOnceAndGoesHome) {
  Session()->FoodType = EFoodType::Jelly;
  Order()->Setup();
  ToLive();
  Click("EatFastButton");
  CompletedPopup* popup = Popup();
  for (int i = 0; i < 400 && !Showing("CompletedPopup - [Showing]"); ++i) Frames(1);
  EXPECT_EQ(popup->_currentMoneyText->text, "300");
  EXPECT_EQ(popup->_adsMoneyText->text, "600") << "the first cell's x2 before the arrow reports";
  EXPECT_EQ(std::ranges::find(ads.placements, "get_coins"), ads.placements.end());
  int money = User()->GetMoney();
  Click("ClaimButton");
  Click("ClaimButton");
  ads.Grant();
  Seconds(2.5);
  EXPECT_EQ(User()->GetMoney(), money + 300) << "paid once";
  EXPECT_FALSE(popup->_adsButton->interactable);
  JellyCup* kept = dynamic_cast<JellyCup*>(Session()->Jelly.get());
  ASSERT_NE(kept, nullptr);
  Seconds(1.3);
  EXPECT_EQ(Active(), "Livestream");
  Seconds(0.7);
  EXPECT_EQ(Active(), "Home");
  EXPECT_TRUE(Session()->IsPlayAGame);
  EXPECT_FALSE(Session()->Jelly) << "the handed-over food is released with the show";
  EXPECT_EQ(eng::PlayerPrefs::GetInt("done_ads", 0), 1) << "interstitials allowed from now on";
}

// The profile corner reads the player's level and coins when the show starts.
TEST_F(LiveShow, TheProfileCornerShowsTheLevelAndCoins) {
  Profiles()->User.Level = 7;
  User()->UpdateMoney(4321);
  ToLive();
  LivestreamScreen* screen = Screen();
  ASSERT_TRUE(screen->_miniAvatar && screen->_coinLine);
  EXPECT_EQ(screen->_miniAvatar->_levelText->text, "Lv.7");
  EXPECT_EQ(screen->_coinLine->_txtMoney->text, std::to_string(User()->GetMoney()));
  EXPECT_NE(User()->GetMoney(), 0);
}

// The show's reward flies over its popup into the counter.
TEST_F(LiveShow, TheRewardsCoinsAreSeenFlyingIntoTheCounter) {
  ToLive();
  Click("EatFastButton");
  for (int i = 0; i < 400 && !Showing("CompletedPopup - [Showing]"); ++i) Frames(1);
  Click("ClaimButton");
  ads.Grant();
  Seconds(0.8);
  ExpectCoinFlightSeen(*engine);
}

// Not met: 100. The video pays the multiple shown when its reward arrives, once.
TEST_F(LiveShow, VideoRewardPaysTheMultipleShownWhenItEnds) {
  ToLive();
  Click("EatFastButton");
  Seconds(4.5);
  CompletedPopup* popup = Popup();
  EXPECT_EQ(popup->_currentMoneyText->text, "100");
  int money = User()->GetMoney();
  Click("MultiplyButton");
  Seconds(0.7);  // the arrow moves on while the video plays
  int shown = std::stoi(popup->_adsMoneyText->text);
  EXPECT_GT(shown, 100);
  ads.Grant(true);
  std::string frozen = popup->_adsMoneyText->text;
  Seconds(2.5);
  EXPECT_EQ(popup->_adsMoneyText->text, frozen) << "the arrow stopped with the reward";
  EXPECT_EQ(User()->GetMoney(), money + std::stoi(frozen));
  Click("MultiplyButton");
  ads.Grant();
  Click("ClaimButton");
  Seconds(2.5);
  EXPECT_EQ(User()->GetMoney(), money + std::stoi(frozen)) << "one reward per popup";
}

TEST_F(LiveShow, DonationPaysAThousandOncePerShow) {
  ToLive();
  Seconds(3.2);
  int money = User()->GetMoney();
  Click("ClaimDonateButton");
  Click("ClaimDonateButton");
  ads.Grant(true);
  Seconds(2.5);
  EXPECT_EQ(User()->GetMoney(), money + 1000);
}

// A show with nothing to eat says why and offers its way home.
TEST_F(LiveShow, NothingToEatShowsTheWayHome) {
  Load("Livestream");
  manager = Find<LivestreamGameManager>();
  EXPECT_FALSE(manager->_isInitialized);
  EXPECT_EQ(Lines("Error khi init livestream ne : no jelly is kept in the session"), 1);
  EXPECT_TRUE(Showing("NoFoodPanel"));
  Click("HomeButton");
  Seconds(0.5);
  EXPECT_EQ(Active(), "Home");
}

TEST_F(LiveShow, BrokenCommentTextsShowTheWayHome) {
  EXPECT_EQ(CommentAsset::LoadJson(R"({"CommentAsset":{"ContentsLive":7}})", "comments.json"),
            nullptr);
  EXPECT_EQ(Lines("comments.json"), 1);
  EXPECT_EQ(Lines("ContentsLive"), 1);
  auto& assets = DataManager::Instance()->AssetsList;
  std::erase_if(assets, [](const auto& a) { return a && a->TypeName() == "CommentAsset"; });
  PlayJelly();
  Click("StartLiveButton");
  Seconds(0.5);
  EXPECT_TRUE(Showing("NoFoodPanel"));
  EXPECT_FALSE(Find<LivestreamGameManager>()->_isInitialized);
}

// Without a tutorial hand in the scene: one line at set-up, and presses go on without errors.
TEST_F(LiveShow, MissingTutorialControllerIsReportedOnceAtSetUp) {
  PlayJelly();
  engine->scenes().Register("LiveWithoutHand", "Tests/LiveWithoutHand.unity", [] {
    GameScenes::BuildLivestreamScene(GameScenes::GameContent{});
    // The component only: objects made during a build must outlive it.
    eng::Object::DestroyImmediate(
        eng::Engine::Current().FindObjectOfType<TutorialController>(true));
  });
  // The hand-over without its scene change.
  JellyCup* cup = JellyController::Instance()->JellyCup();
  Session()->Jelly = cup;
  cup->transform()->SetParent(Session()->transform(), true);
  cup->gameObject()->SetActive(false);
  engine->scenes().LoadScene("LiveWithoutHand");
  Seconds(0.5);
  manager = Find<LivestreamGameManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(manager->_isInitialized);
  EXPECT_EQ(Lines("Null in inspector: TutorialController"), 1);
  for (auto& c : *manager->_jellyCups) cups.push_back(c.get());
  Feed(cups[0], 0.3);
  Tap({540, 1500});
  EXPECT_EQ(Lines("Could not resolve"), 0);
  EXPECT_EQ(Lines("Null in inspector"), 1);
}

// The first game's show: the kept drink and the session's two burgers; the gift popup once after
// the first food; with the ads item taken all three must be finished before the end.
TEST_F(LiveShow, FirstGameServesTheDrinkAndTwoBurgersAndOpensTheGiftOnce) {
  eng::GameObject* drinkGo = eng::GameObject::Create("Drink", Session()->transform());
  auto* drink = drinkGo->AddComponent<FakeDrink>();
  drinkGo->SetActive(false);
  Session()->BubbleTeaCup = drink;
  Load("Livestream");
  manager = Find<LivestreamGameManager>();
  ASSERT_TRUE(manager->_isInitialized);
  ExpectWired();
  EXPECT_TRUE(drink->collider);
  EXPECT_TRUE(drinkGo->activeSelf());
  EXPECT_EQ(drinkGo->transform()->parent(),
            manager->GetContainer(LivestreamGameManager::EItemType::BubbleTea));
  EXPECT_FLOAT_EQ(drinkGo->transform()->localScale().x, LivestreamGameManager::kBubbleTeaScale);
  auto* ads = dynamic_cast<Livestream::StandInBurger*>(Session()->BurgerAds());
  auto* tutorial = dynamic_cast<Livestream::StandInBurger*>(Session()->BurgerTutorial());
  ASSERT_TRUE(ads && tutorial);
  EXPECT_EQ(ads->transform()->parent(),
            manager->GetContainer(LivestreamGameManager::EItemType::Burger));
  EXPECT_EQ(tutorial->transform()->parent(),
            manager->GetContainer(LivestreamGameManager::EItemType::Pizza));
  EXPECT_TRUE(ads->CanEat());

  Click("AdsButton");
  EXPECT_TRUE(manager->_hasItemAds);
  EXPECT_FALSE(Showing("AdsButton"));

  drink->resume();
  EXPECT_TRUE(Framework::AudioManager::Instance()->IsSoundPlaying(ESound::drinking_2));
  drink->completed();
  EXPECT_TRUE(manager->_isShowedReward);
  EXPECT_TRUE(Showing("GiftPopup - [Showing]"));
  EXPECT_FALSE(Screen()->_commentHandler->IsEnableToSpawnComment);
  Seconds(3);
  int money = User()->GetMoney();
  Click("ReceiveButton");
  Click("ReceiveButton");
  Seconds(2.5);
  EXPECT_EQ(User()->GetMoney(), money + 500);
  EXPECT_TRUE(Screen()->_commentHandler->IsEnableToSpawnComment);

  for (Livestream::StandInBurger* burger : {ads, tutorial}) {
    eng::Vector3 at = burger->transform()->position();
    Down(ShowRun::Screen(at + eng::Vector3{0, 0.35f, 0}));
    Move(ShowRun::Screen(Mouth() + eng::Vector3{0, 0.35f, 0}));
    Seconds(4.5);
    Up(ShowRun::Screen(Mouth()));
    EXPECT_EQ(burger->BitesTaken(), 3);
  }
  EXPECT_TRUE(manager->_isDone);
  EXPECT_EQ(Lines("Null in inspector"), 0);
  Seconds(2.1);
  EXPECT_TRUE(Showing("CompletedPopup - [Showing]"));
  EXPECT_FALSE(Showing("GiftPopup - [Showing]")) << "the gift came once";
}

// Without the tutorial done or the ads item, two finished foods end the first game.
TEST_F(LiveShow, FirstGameEndsAfterTwoFoodsWithoutTheAdsItem) {
  eng::GameObject* drinkGo = eng::GameObject::Create("Drink", Session()->transform());
  auto* drink = drinkGo->AddComponent<FakeDrink>();
  Session()->BubbleTeaCup = drink;
  Load("Livestream");
  manager = Find<LivestreamGameManager>();
  drink->completed();
  EXPECT_FALSE(manager->IsDone());
  manager->OnEatingBurgerCompleted();
  EXPECT_TRUE(manager->IsDone());
  EXPECT_TRUE(manager->_isDone);
}

}  // namespace
