/*
 * Exercises two rating popups: the stream-driven RateManager, which leads to feedback, the review
 * flow or the store page, and RateUs, which lights its stars one after another. The tests call the
 * popups directly, let frames pass for the animations, then read canvas, star and preference
 * state. Waits are chosen around animation lengths, so changing a duration in the popups can break
 * a test that looks unrelated. ButtonScale, the press effect, is tested here too.
 */
#include <string>
#include <vector>

#include "engine/tween/tween.h"
#include "game/ads/rating/rate_manager.h"
#include "game/ads/rating/rate_us.h"
#include "game/ads/remote_config/remote_config_control.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "online_fixture.h"

namespace {

using eng::PlayerPrefs;
using OM::Rate::ButtonScale;
using OM::Rate::RateManager;
using online_test::OnlineTest;

// Holds a RateManager made after the remote configuration and the ads manager, with one frame run
// before the test body starts.
class RatingTest : public OnlineTest {
 protected:
  void SetUp() override {
    remote = Make<RemoteConfigControl>("RemoteConfig");
    ads = Make<AdsManager>("AdsManager");
    rate = RateManager::Create();
    Frames(1);
  }
  // One completed stream: a rating call; true when the popup slid in.
  bool Stream(bool reShowMrec = false) {
    // The earlier state is kept so that a popup already open does not count as newly shown. The
    // 0.3 s wait outlasts the slide, without which the backdrop tap would be ignored and the popup
    // would stay open for the next call.
    const bool before = rate->canvas->enabled();
    rate->ShowPopup(reShowMrec);
    const bool shown = !before && rate->canvas->enabled();
    Run(0.3);
    if (shown) TapBackdrop();
    return shown;
  }
  void TapBackdrop() {
    rate->btnBackdrop->onClick.Invoke();
    Run(0.3);
  }
  std::vector<bool> Lit() {
    std::vector<bool> out;
    for (auto& s : rate->starsOn) out.push_back(s->activeSelf());
    return out;
  }
  float FeedbackScale() { return rate->feedbackObj->transform()->localScale().x; }
  size_t OpenedStorePages() { return sdk::Sdks::platform().openedUrls().size(); }
  sdk::ReviewSim& reviewSim() { return sdk::SimConfig::Current().review; }

  RemoteConfigControl* remote = nullptr;
  AdsManager* ads = nullptr;
  RateManager* rate = nullptr;
};

// The stored counter runs one ahead of the number of calls: it is 2 after the first call, 3 after
// the second and 4 after the third.
TEST_F(RatingTest, DefaultsShowThePopupOnTheFirstStreamOnly) {
  EXPECT_FALSE(rate->canvas->enabled());
  EXPECT_TRUE(Stream());
  EXPECT_TRUE(log.Contains("log 1"));
  EXPECT_TRUE(log.Contains("log 2 1"));
  EXPECT_TRUE(PlayerPrefs::HasKey("done_ads"));
  EXPECT_EQ(PlayerPrefs::GetInt("done_rate"), 2);
  EXPECT_FALSE(rate->canvas->enabled());  // the backdrop closed it
  EXPECT_FALSE(Stream());
  EXPECT_EQ(PlayerPrefs::GetInt("done_rate"), 3);
  EXPECT_FALSE(Stream());
  EXPECT_EQ(PlayerPrefs::GetInt("done_rate"), 4);
}

// With the value 3, the first two calls show nothing and the third opens the popup. Calls four to
// seven then run with the value 2 and stay silent, yet they still count, so seven calls leave 1 +
// 7 = 8.
TEST_F(RatingTest, TheConfiguredCallShowsItAndALowerValueNeverDoes) {
  remote->level_show_rate = 3;
  EXPECT_FALSE(Stream());
  EXPECT_FALSE(Stream());
  EXPECT_FALSE(PlayerPrefs::HasKey("done_ads"));
  EXPECT_TRUE(Stream());
  remote->level_show_rate = 2;
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(Stream());
  EXPECT_EQ(PlayerPrefs::GetInt("done_rate"), 8);
}

// Neither key exists afterwards, so calls made while the country switch is on do not use up the
// configured call number.
TEST_F(RatingTest, SwitchedOffByCountryNeitherShowsNorCounts) {
  remote->show_rate_off_country = true;
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Stream());
  EXPECT_FALSE(PlayerPrefs::HasKey("done_rate"));
  EXPECT_FALSE(PlayerPrefs::HasKey("done_ads"));
}

// The container starts at y = -852, ends at 0 and returns to -852 on closing. The early tap comes
// after 3 frames (0.05 s); had it been accepted, the canvas would not still be enabled at the end
// of the slide.
TEST_F(RatingTest, SlidesInAndTheBackdropClosesOnlyAfterTheSlide) {
  rate->ShowPopup(false);
  EXPECT_EQ(rate->container->anchoredPosition().y, -852);
  EXPECT_EQ(rate->canvasGroup->alpha, 0);
  EXPECT_EQ(Lit(), std::vector<bool>(5, false));
  EXPECT_TRUE(rate->objSubmitGray->activeSelf());
  EXPECT_FALSE(rate->objSubmitGreen->activeSelf());
  Frames(3);
  rate->btnBackdrop->onClick.Invoke();  // still sliding: no listener yet
  Run(0.25);
  EXPECT_EQ(rate->container->anchoredPosition().y, 0);
  EXPECT_FLOAT_EQ(rate->canvasGroup->alpha, 1);
  EXPECT_TRUE(rate->canvas->enabled());
  TapBackdrop();
  EXPECT_EQ(rate->container->anchoredPosition().y, -852);
  EXPECT_FALSE(rate->canvas->enabled());
}

// Star arguments are zero-based, so OnStarClick(3) lights four stars and OnStarClick(4) is the
// five-star answer. The feedback panel grows from scale 0 to 1 while the star row moves up to
// topPoint.
TEST_F(RatingTest, FewerThanFiveStarsOpenTheFeedbackOnceAndFiveStartTheReview) {
  rate->ShowPopup(false);
  Run(0.3);
  rate->OnStarClick(3);
  EXPECT_EQ(Lit(), (std::vector<bool>{true, true, true, true, false}));
  EXPECT_TRUE(rate->objSubmitGreen->activeSelf());
  EXPECT_FALSE(rate->objSubmitGray->activeSelf());
  EXPECT_FALSE(rate->titleObject->activeSelf());
  EXPECT_EQ(FeedbackScale(), 0);
  Run(0.3);
  EXPECT_FLOAT_EQ(FeedbackScale(), 1);
  EXPECT_NEAR(rate->starRow->position().y, rate->topPoint->position().y, 0.01);

  rate->OnStarClick(1);  // relights without animating the panel again
  EXPECT_EQ(Lit(), (std::vector<bool>{true, true, false, false, false}));
  EXPECT_FLOAT_EQ(FeedbackScale(), 1);
  EXPECT_EQ(Calls(sdk::Sdks::review(), "LaunchReviewFlow"), 0u);

  rate->OnStarClick(4);
  EXPECT_EQ(Lit(), std::vector<bool>(5, true));
  Run(0.5);
  EXPECT_FALSE(rate->canvas->enabled());
  ASSERT_EQ(Calls(sdk::Sdks::review(), "LaunchReviewFlow"), 1u);
  // A launch argument of "none" would mean that no review information was passed on.
  EXPECT_NE(sdk::Sdks::review().recorder().Named("LaunchReviewFlow")[0].args[0], "none");
  EXPECT_EQ(OpenedStorePages(), 0u);
  // The review information is used up by the launch and is not kept for another one.
  EXPECT_FALSE(rate->HasReviewInfo());
}

TEST_F(RatingTest, ReviewFailuresFallBackToTheStorePage) {
  struct Case {
    bool requestFails, launchFails;
    size_t storePages;
  };
  // A failed start-up request is repeated with force; its failure opens the page once, and no
  // launch follows without review information.
  for (const Case c : {Case{true, false, 1}, Case{false, true, 1}, Case{false, false, 0}}) {
    // The trace value packs both flags: 10 for a failed request, 1 for a failed launch, 0 for
    // neither.
    SCOPED_TRACE(c.requestFails * 10 + c.launchFails);
    // Resetting the services empties the recorders and the opened pages, so the counts below
    // belong to this case alone. The failure flags must be set before Create, since the new
    // manager makes its first request soon after it starts.
    sdk::Sdks::Reset();
    PlayerPrefs::DeleteAll();
    reviewSim().requestFails = c.requestFails;
    reviewSim().launchFails = c.launchFails;
    rate->gameObject()->SetActive(false);
    rate = RateManager::Create();
    Run(0.5);  // the request made at start has answered
    EXPECT_EQ(OpenedStorePages(), 0u);
    rate->ShowPopup(false);
    Run(0.3);
    rate->OnStarClick(4);
    Run(1);
    // With a failing request the total is one at start plus one forced by the fifth star, so 2.
    // Otherwise the information from the start is reused and the total stays 1.
    EXPECT_EQ(Calls(sdk::Sdks::review(), "RequestReviewFlow"), c.requestFails ? 2u : 1u);
    EXPECT_EQ(Calls(sdk::Sdks::review(), "LaunchReviewFlow"), c.requestFails ? 0u : 1u);
    ASSERT_EQ(OpenedStorePages(), c.storePages);
    if (c.storePages > 0) {
      EXPECT_EQ(sdk::Sdks::platform().openedUrls()[0],
                std::string(RateManager::kStoreAppPage) + "?id=" + engine.app().identifier);
    }
  }
}

// The flag is set by hand in place of a loaded rectangle ad. Closing the popup restores it and
// clears reShowMrec, so the wish does not carry over to a later showing.
TEST_F(RatingTest, ShowingHidesTheRectangleAndBringsItBackWhenAsked) {
  ads->isMRecShowing = true;
  rate->ShowPopup(true);
  EXPECT_FALSE(ads->isMRecShowing);
  Run(0.3);
  TapBackdrop();
  EXPECT_TRUE(ads->isMRecShowing);
  EXPECT_FALSE(rate->reShowMrec);
}

// Time scale 0 stops game time, so any movement here must come from real time. After 0.05 s the
// scale lies strictly between 1 and 1.1, and 0.1 s later it has arrived. Leaving while pressed
// shrinks the button and coming back grows it again; after release, entering does nothing.
TEST_F(RatingTest, PressEffectScalesOnRealTime) {
  eng::GameObject* go = eng::UI::CreateElement("Button")->gameObject();
  auto* press = go->AddComponent<ButtonScale>();
  EXPECT_EQ(go->transform()->localScale().x, 1);
  eng::Time::set_timeScale(0);
  eng::PointerEventData e;
  press->OnPointerDown(e);
  Run(0.05);
  const float half = go->transform()->localScale().x;
  EXPECT_GT(half, 1.0f);
  EXPECT_LT(half, 1.1f);
  Run(0.1);
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.1f);
  press->OnPointerExit(e);
  Run(0.15);
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.0f);
  press->OnPointerEnter(e);
  Run(0.15);
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.1f);
  press->OnPointerUp(e);
  press->OnPointerEnter(e);  // no longer down: no effect
  Run(0.15);
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.0f);
}

// Assembles a RateUs popup by hand, with five stars, a rate button and a DataUser record reached
// through DataManager.
class RateUsTest : public OnlineTest {
 protected:
  void SetUp() override {
    eng::GameObject* data = eng::GameObject::Create("DataManager");
    auto* record = data->AddComponent<DataUser>();
    data->AddComponent<DataManager>()->GameDatasList.emplace_back(record);
    user = DataManager::Instance()->GetData<DataUser>();

    eng::RectTransform* root = eng::UI::CreateElement("RateUs");
    // The root stays inactive until panel, sprites, stars and button are assigned, so the popup is
    // not started with missing references. OnInit then comes before OnShow.
    root->gameObject()->SetActive(false);
    root->gameObject()->AddComponent<eng::CanvasGroup>();
    popup = root->gameObject()->AddComponent<RateUs>();
    popup->_panel = eng::UI::CreateElement("Panel", root);
    popup->goldStar = &gold;
    popup->silverStar = &silver;
    for (int i = 0; i < 5; ++i) {
      eng::RectTransform* star = eng::UI::CreateElement("Star", popup->_panel.get());
      popup->imgArray.emplace_back(star->gameObject()->AddComponent<eng::Image>());
      popup->btnArray.emplace_back(star->gameObject()->AddComponent<eng::Button>());
    }
    popup->btnRate =
        eng::UI::CreateElement("Rate", root)->gameObject()->AddComponent<eng::Button>();
    root->gameObject()->SetActive(true);
    popup->OnInit(nullptr);
    Run(0.5);  // the start hides it
    popup->OnShow();
    Run(0.5);
  }
  // Sprites are compared by address, which is why the two empty sprites in the fixture are enough
  // to tell gold from silver.
  int GoldCount() {
    int n = 0;
    for (auto& img : popup->imgArray) n += img->sprite() == &gold;
    return n;
  }
  float Alpha() { return popup->CanvasGroup->alpha; }

  eng::Sprite gold, silver;
  DataUser* user = nullptr;
  RateUs* popup = nullptr;
};

// Button index 4 is stored as rateCount 4, so that field holds an index and not a number of stars.
// One star is gold at once, three after 0.25 s and all five by 0.55 s, about a tenth of a second
// apart. The rate button unlocks only when the last one is lit.
TEST_F(RateUsTest, FiveStarsLightOneByOneThenRatingHidesThePopup) {
  EXPECT_EQ(Alpha(), 1);
  EXPECT_EQ(GoldCount(), 0);
  EXPECT_FALSE(popup->btnRate->interactable);

  popup->btnArray[4]->onClick.Invoke();
  EXPECT_EQ(popup->rateCount, 4);
  EXPECT_EQ(GoldCount(), 1);
  Run(0.25);
  EXPECT_EQ(GoldCount(), 3);
  EXPECT_FALSE(popup->btnRate->interactable);
  Run(0.3);
  EXPECT_EQ(GoldCount(), 5);
  EXPECT_TRUE(popup->btnRate->interactable);

  popup->btnRate->onClick.Invoke();
  EXPECT_TRUE(user->HasRateUs());
  Run(1.0);  // 0.9 + 0.15 s of game time have not passed
  EXPECT_EQ(Alpha(), 1);
  EXPECT_EQ(popup->_panel->localEulerAngles().z, 0);
  // Now 1.1 s have passed, beyond the 1.05 s delay, and the panel's tilt shows that closing has
  // started. Another 0.4 s lets the fade reach zero.
  Run(0.1);  // the close animation has begun
  EXPECT_GT(std::abs(popup->_panel->localEulerAngles().z), 0);
  Run(0.4);
  EXPECT_EQ(Alpha(), 0);
}

// The lower bound of the range: index 0 still lights one star and unlocks the rate button.
TEST_F(RateUsTest, ChoosingTheFirstStarLightsOnlyIt) {
  popup->OnChooseStar(0);
  Run(0.6);
  EXPECT_EQ(GoldCount(), 1);
  EXPECT_EQ(popup->imgArray[0]->sprite(), &gold);
  EXPECT_TRUE(popup->btnRate->interactable);
}

}  // namespace
