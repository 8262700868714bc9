// Controls a player needs stay clear of the game's own fixed frames: the banner ad strip, the
// audio icon's corner, a popup's own panel, a comment's bubble. Rectangles are compared in screen
// pixels (bottom-left origin), as the frame draws them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/localization/localization.h"
#include "engine/platform/prefs.h"
#include "engine/render/rasterizer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "game/ads/audio_ads/audio_ad_manager.h"
#include "game/ads/rating/rate_manager.h"
#include "game/core/comments/comment_control.h"
#include "game/core/comments/comment_handler.h"
#include "game/core/config/scene_layout.h"
#include "game/core/ui/ui_manager.h"
#include "game/home/language/popup_language.h"
#include "game/live/livestream/livestream_screen.h"
#include "game/scenes/game_scenes.h"
#include "sdk/ad_views.h"
#include "tests/game/scenes/game_run.h"
#include "tests/game/scenes/show_run.h"
#ifdef SNACK_HAVE_SDL
#include "engine/backend/sdl/screenshot.h"
#endif

namespace {

using eng::Rect;

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
bool Inside(const Rect& in, const Rect& out) {
  return in.x >= out.x - 0.5f && in.y >= out.y - 0.5f &&
         in.x + in.width <= out.x + out.width + 0.5f &&
         in.y + in.height <= out.y + out.height + 0.5f;
}
std::string Describe(const Rect& r) {
  return "(" + std::to_string(static_cast<int>(r.x)) + ", " +
         std::to_string(static_cast<int>(r.y)) + ", " + std::to_string(static_cast<int>(r.width)) +
         " x " + std::to_string(static_cast<int>(r.height)) + ")";
}
Rect ScreenRectOf(eng::Transform* t) {
  auto* rt = dynamic_cast<eng::RectTransform*>(t);
  return rt ? rt->screenRect() : Rect{};
}

// ---- the rating prompt over the banner ----

// The rating prompt slides up from the bottom edge while the banner ad stays over the lowest
// strip of the screen: Submit sits wholly above the banner, grey or green.
TEST_F(GameRun, RatingSubmitSitsAboveTheBanner) {
  sdk::SimConfig::Current().appOpen.fill = true;  // as a player starts: the banner exists by then
  engine->scenes().LoadScene("Loading");
  Seconds(12);
  ASSERT_EQ(Active(), "Home");
  sdk::SimAdViews* views = sdk::SimAdViews::Find();
  ASSERT_NE(views, nullptr);
  ASSERT_TRUE(views->bannerView() && views->bannerView()->activeInHierarchy());
  const Rect banner = ScreenRectOf(views->bannerView()->transform());
  ASSERT_GT(banner.height, 100);

  eng::PlayerPrefs::DeleteKey(OM::Rate::RateManager::kDoneRateKey);  // the first call shows it
  OM::Rate::RateManager* rate = OM::Rate::RateManager::Instance();
  ASSERT_NE(rate, nullptr);
  rate->ShowPopup(false);
  Seconds(1);
  ASSERT_TRUE(rate->canvas->enabled());
  for (const eng::Ref<eng::GameObject>& submit : {rate->objSubmitGray, rate->objSubmitGreen}) {
    const Rect r = ScreenRectOf(submit->transform());
    EXPECT_GE(r.y, banner.y + banner.height)
        << submit->name() << " " << Describe(r) << " under the banner " << Describe(banner);
  }
  // The feedback panel that a low rating opens keeps clear of Submit.
  rate->OnStarClick(1);
  Seconds(1);
  const Rect feedback = ScreenRectOf(rate->feedbackObj->transform());
  EXPECT_FALSE(Overlap(feedback, ScreenRectOf(rate->objSubmitGreen->transform())))
      << Describe(feedback);
}

// ---- the audio icon's corner ----

struct AnchorCase {
  std::string scene;
  Games::HomeScreenKind home = Games::HomeScreenKind::Hub;
  Games::JobKind job = Games::JobKind::Toppings;
};

void PrintTo(const AnchorCase& c, std::ostream* os) { *os << c.scene; }

std::vector<AnchorCase> AnchorCases() {
  std::vector<AnchorCase> cases;
  for (const GameScenes::SceneEntry& s : GameScenes::AllScenes())
    if (s.build && std::string(s.name) != "Loading") cases.push_back({s.name});
  cases.push_back({"Home", Games::HomeScreenKind::Older});
  cases.push_back({"JobGame", Games::HomeScreenKind::Hub, Games::JobKind::Quiz});
  return cases;
}

// Completion banners carry no button but must stay readable.
bool IsCompletionBanner(const eng::GameObject* go) {
  return go->name() == "CompleteImage" || go->name() == "Banner";
}

struct AudioAnchorClear : GameRun, ::testing::WithParamInterface<AnchorCase> {
  ~AudioAnchorClear() override { Games::SceneLayout::SetCurrent({}); }

  // Every drawn button and completion banner overlapping the icon's rectangle now; full-screen
  // backdrops that take the taps around a popup do not count.
  void ExpectClear(const Rect& icon, const std::string& state) {
    std::vector<eng::UISystem::Node> nodes;
    eng::UISystem::Get().CollectNodes(nodes);
    for (const eng::UISystem::Node& n : nodes) {
      eng::GameObject* go = n.graphic->gameObject();
      if (n.alpha <= 0 || !(go->GetComponent<eng::Button>() || IsCompletionBanner(go))) continue;
      const Rect r = ScreenRectOf(go->transform());
      if (r.width >= eng::kReferenceWidth && r.height >= eng::kReferenceHeight / 2) continue;
      EXPECT_FALSE(Overlap(r, icon)) << state << ": " << go->name() << " " << Describe(r)
                                     << " under the audio icon " << Describe(icon);
    }
  }
};

TEST_P(AudioAnchorClear, KeepsClearOfEveryButtonAndCompletionBanner) {
  const AnchorCase& c = GetParam();
  Games::SceneLayout layout;
  layout.homeScreen = c.home;
  layout.job = c.job;
  Games::SceneLayout::SetCurrent(layout);
  engine->scenes().LoadScene("Loading");
  Seconds(6);
  if (c.scene != "Home") {
    engine->scenes().LoadScene(c.scene);
    Seconds(1);
  }
  ASSERT_EQ(Active(), c.scene);
  AudioAnchor* anchor = AudioAnchor::Instance();
  ASSERT_NE(anchor, nullptr);
  const Rect icon = anchor->_rectTransform->screenRect();
  EXPECT_TRUE(Inside(icon, {0, 0, eng::kReferenceWidth, eng::kReferenceHeight})) << Describe(icon);
  ExpectClear(icon, "at the start");
  auto* manager = engine->FindObjectOfType<UIManager>();
  if (!manager) return;
  std::vector<ScreenBase*> screens;
  for (const eng::Ref<ScreenBase>& s : manager->_arrScreens)
    if (s) screens.push_back(s.get());
  for (ScreenBase* s : screens) {
    manager->ShowScreenByKey(s->TypeName());
    Seconds(4);  // past the screens' pop-ins
    ExpectClear(icon, std::string(s->TypeName()));
  }
  std::vector<PopupBase*> popups;
  for (const eng::Ref<PopupBase>& p : manager->_arrPopups)
    if (p) popups.push_back(p.get());
  for (PopupBase* p : popups) {
    manager->ShowPopupByKey(p->TypeName());
    Seconds(5);
    ExpectClear(icon, std::string(p->TypeName()));
    manager->HidePopupByKey(p->TypeName());
    Seconds(0.5);
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, AudioAnchorClear, ::testing::ValuesIn(AnchorCases()),
                         [](const auto& info) {
                           return info.param.scene +
                                  (info.param.home == Games::HomeScreenKind::Older ? "Older" : "") +
                                  (info.param.job == Games::JobKind::Quiz ? "Quiz" : "");
                         });

// ---- the language popup ----

// The first start shows the language choice: its title and Confirm sit on its panel.
TEST_F(GameRun, LanguagePopupTitleAndConfirmSitInsideItsPanel) {
  engine->scenes().LoadScene("Loading");
  Seconds(6);
  ASSERT_EQ(Active(), "Home");
  auto* popup = engine->FindObjectOfType<Home::PopupLanguage>();
  ASSERT_NE(popup, nullptr);
  ASSERT_FALSE(popup->_languageList.empty());
  popup->_languageList[0]->GetComponent<eng::Button>()->onClick.Invoke();  // Confirm shows
  Seconds(1);
  ASSERT_TRUE(popup->_btnConfirm->gameObject()->activeInHierarchy());
  eng::Transform* panel = popup->transform()->Find("Panel");
  ASSERT_NE(panel, nullptr) << "the popup has no panel";
  const Rect p = ScreenRectOf(panel);
  for (eng::Transform* part : {popup->transform()->Find("Title"), popup->transform()->Find("List"),
                               popup->_btnConfirm->transform()}) {
    ASSERT_NE(part, nullptr);
    const Rect r = ScreenRectOf(part);
    EXPECT_TRUE(Inside(r, p)) << part->gameObject()->name() << " " << Describe(r)
                              << " outside the panel " << Describe(p);
  }
}

// ---- comment bubbles ----

// The live show's feed (the supermarket's show builds the same one), its bubbles measured with
// the glyphs the frame is drawn with.
struct CommentBubbles : ShowRun {
  CommentBubbles() {
#ifdef SNACK_HAVE_SDL
    eng::SetLayoutGlyphs(&eng::sdl::OffscreenGlyphs());
#endif
  }
  ~CommentBubbles() override { eng::SetLayoutGlyphs(nullptr); }

  // Every drawn line of the bubble's text lies inside the bubble, as the text's draw command
  // lays it out (its font size and box as scaled on screen).
  void ExpectLinesInside(CommentControl* bubble, const std::string& what) {
    std::vector<eng::DrawCommand> draws;
    eng::UISystem::Get().CollectDraws(draws);
    const eng::DrawCommand* cmd = nullptr;
    for (const eng::DrawCommand& d : draws)
      if (d.kind == eng::DrawCommand::Text && d.text == bubble->txt_content->text) cmd = &d;
    ASSERT_NE(cmd, nullptr) << what << ": the text is not drawn";
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const eng::Vector2& p : cmd->corners) {
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    eng::GlyphSource& glyphs = eng::LayoutGlyphs();
    const int size = static_cast<int>(std::lround(cmd->fontSize));
    std::vector<std::string_view> lines;
    eng::BreakLines(cmd->text, x1 - x0, cmd->wordWrap, glyphs, size, cmd->bold, lines);
    const float lineHeight = glyphs.Measure(" ", size, cmd->bold).y;
    EXPECT_LE(lineHeight * static_cast<float>(lines.size()), y1 - y0 + 0.5f)
        << what << ": " << lines.size() << " lines in a bubble " << y1 - y0 << " high";
    for (std::string_view line : lines)
      EXPECT_LE(glyphs.Measure(line, size, cmd->bold).x, x1 - x0 + 0.5f) << what << ": " << line;
    // The text's box is the bubble's own picture.
    const Rect frame = bubble->layout_txt->screenRect();
    EXPECT_TRUE(Inside(ScreenRectOf(bubble->txt_content->transform()), frame)) << what;
  }
};

TEST_F(CommentBubbles, EveryLineOfAnyCommentLiesInsideItsBubble) {
  PlayJelly();
  Click("StartLiveButton");
  Seconds(2);
  ASSERT_EQ(Active(), "Livestream");
  auto* screen = Find<Livestream::LivestreamScreen>();
  ASSERT_NE(screen, nullptr);
  CommentHandler* feed = screen->CommentHandler();
  ASSERT_NE(feed, nullptr);
  feed->IsEnableToSpawnComment = false;
  std::vector<std::string> texts;
  for (const std::string& key : feed->_asset->ContentsLive)
    texts.push_back(eng::KeyText::Localize(key));
  texts.push_back("Hi");
  texts.push_back(
      "This is the best stream I have watched all week, please keep making these snacks for us "
      "every single day and never ever stop, we love you and your cooking so much!");
  texts.push_back("Sooooooooooooooooooooooooooooooooooooo good");
  for (bool viewer : {true, false}) {
    for (const std::string& text : texts) {
      feed->CommentStringIdQueue.Clear();
      feed->CommentStringIdQueue.Enqueue({viewer, 0, text});
      feed->SpawnCommentLive();
      Frames(3);  // the avatar's pop-in starts after the end of the frame
      CommentControl* bubble = nullptr;
      for (CommentControl* c : engine->FindObjectsOfType<CommentControl>())
        if (c->gameObject()->activeInHierarchy() && c->txt_content->text == text) bubble = c;
      ASSERT_NE(bubble, nullptr) << text;
      ExpectLinesInside(bubble, (viewer ? "viewer: " : "streamer: ") + text);
      eng::Object::Destroy(bubble->gameObject());
      Frames(1);
    }
  }
}

}  // namespace
