/*
 * Runs the live comment feed frame by frame and checks what it posts, when, and how its bubbles
 * are reused. The handler takes comments from the front of a queue on a timer, fills a pooled
 * bubble under the feed and lets it rise for six seconds before it goes back to the pool. Chat
 * joins the same queue, while opening and welcome comments appear at once. The fixture wires
 * handler, session, texts and template by hand, and tests read the feed's children. The text
 * width, the queue and the loading of the text files are tested without that scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/localization/localization.h"
#include "engine/platform/random.h"
#include "engine/ui/rect_transform.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/comments/comment_handler.h"
#include "game/core/session/game_session.h"
#include "tests/game/core/decor_run.h"

using namespace eng;

namespace {

struct CommentFeedTest : ::testing::Test {
  // Members are built in the order they are declared: the directory must exist before the run that
  // takes its path, and the run's engine before the sprites are looked up.
  TempDir dir{"comments"};
  ScopedLogCapture log;
  DecorRun run{dir.path, R"({"CategoryAssets":[]})"};
  std::shared_ptr<CommentAsset> asset = std::make_shared<CommentAsset>();
  GameSession* session = nullptr;
  GameObject* templ = nullptr;
  RectTransform* feed = nullptr;
  CommentHandler* handler = nullptr;
  const Sprite* player = SpriteLibrary::Instance().Get("player_avatar");
  const Sprite* viewerFrame = SpriteLibrary::Instance().Get("frame_viewer");
  const Sprite* streamerFrame = SpriteLibrary::Instance().Get("frame_streamer");

  void SetUp() override {
    Random::SetSeed(3);
    // The three lists share no text, so a bubble's text tells which list it was drawn from.
    asset->ContentsLive = {"Live one", "Live two", "Live three"};
    asset->ContentsStartGame = {"Jelly hello"};
    asset->ContentsStartDalgonaGame = {"Candy hello", "Candy hi"};
    asset->CommentsLiveTable = {"CommentsLive", {11, 12}};

    GameObject* sgo = GameObject::Create("GameSession");
    // The session is filled in and registered by hand and stays inactive throughout; it serves
    // here as the holder of the avatar and the food type.
    sgo->SetActive(false);
    session = sgo->AddComponent<GameSession>();
    session->Avatar = player;
    ServiceLocator::Global()->Register<GameSession>(session);

    templ = MakeTemplate();
    feed = UI::CreateElement("Feed");
    GameObject* hgo = GameObject::Create("Comments");
    // Kept inactive until its fields are set, because enabling already queues one live comment,
    // which needs the asset.
    hgo->SetActive(false);
    handler = hgo->AddComponent<CommentHandler>();
    handler->_commentTemplate = templ;
    handler->_commentParent = feed;
    // A raw pointer: the fixture's shared pointer keeps the asset alive while the handler uses it.
    handler->_asset = asset.get();
    handler->_spriteAvatar = {SpriteLibrary::Instance().Get("viewer_a"),
                              SpriteLibrary::Instance().Get("viewer_b")};
    hgo->SetActive(true);
  }

  // A bubble: frame, label area with its text, and an avatar that pops in.
  GameObject* MakeTemplate() {
    GameObject* t = Engine::Current().CreateTemplate("Bubble");
    auto* rect = t->AddComponent<RectTransform>();
    auto* c = t->AddComponent<CommentControl>();
    c->rect = rect;
    c->_layoutImage = t->AddComponent<Image>();
    RectTransform* layout = UI::CreateElement("Layout", rect);
    c->layout_txt = layout;
    c->txt_content = layout->gameObject()->AddComponent<Text>();
    // The template's own sizing. Chat bubbles turn this on, so a reused copy has to be set back to
    // it.
    c->txt_content->resizeTextForBestFit = false;
    RectTransform* pop = UI::CreateElement("Pop", rect);
    // Despite its name this holds the element that is scaled; the tests watch its scale go from 0
    // to 1.
    c->_localScale = pop;
    c->img_avatar = pop->gameObject()->AddComponent<Image>();
    c->_viewerRectSprite = viewerFrame;
    c->_streamerRectSprite = streamerFrame;
    return t;
  }

  // Gives the feed's bubbles in child order, without those waiting to be destroyed. Inactive ones
  // aren't filtered out, so an empty result after a bubble is put away also means that it has left
  // the feed.
  std::vector<CommentControl*> Bubbles() const {
    std::vector<CommentControl*> out;
    for (Transform* t : feed->children())
      if (auto* c = t->GetComponent<CommentControl>(); c && !c->IsDestroyPending())
        out.push_back(c);
    return out;
  }
  // Relies on a new bubble becoming the feed's last child, also when it comes from the pool.
  CommentControl* Newest() const {
    auto b = Bubbles();
    return b.empty() ? nullptr : b.back();
  }
  // Looks for a channel with both the comment key and half volume. The exact comparison works
  // because 0.5 has no rounding error as a float.
  bool HeardComment() const {
    for (auto& ch : Framework::AudioManager::Instance()->SoundChannels())
      if (ch && ch->SoundKey == ESound::comment && ch->Source && ch->Source->volume == 0.5f)
        return true;
    return false;
  }
  void Frame() { run.engine.Step(1.0 / 60); }
};

}  // namespace

TEST_F(CommentFeedTest, SwitchingOnPostsAtOnceThenOneEveryTick) {
  run.Step(2);
  EXPECT_TRUE(Bubbles().empty()) << "off: nothing posted";
  EXPECT_FALSE(HeardComment());
  handler->IsEnableToSpawnComment = true;
  Frame();
  ASSERT_EQ(Bubbles().size(), 1u);
  EXPECT_TRUE(HeardComment()) << "comment sound at half volume";
  const std::set<std::string> live(asset->ContentsLive.begin(), asset->ContentsLive.end());
  EXPECT_TRUE(live.count(Newest()->txt_content->text));
  // Brackets the interval: no second post after 0.75 s, one by 0.85 s, and a third 0.8 s later.
  run.Step(0.75);
  EXPECT_EQ(Bubbles().size(), 1u);
  run.Step(0.1);
  EXPECT_EQ(Bubbles().size(), 2u);
  run.Step(0.8);
  EXPECT_EQ(Bubbles().size(), 3u);
  EXPECT_EQ(handler->CommentStringIdQueue.Count(), 1) << "every post is replaced at the back";

  handler->IsEnableToSpawnComment = false;
  // Several intervals pass while posting is off. Switching on again gives one bubble, not one for
  // each interval missed.
  run.Step(3);
  EXPECT_EQ(Bubbles().size(), 3u);
  handler->IsEnableToSpawnComment = true;
  Frame();
  EXPECT_EQ(Bubbles().size(), 4u) << "on again after the due time: posted in that frame";
}

TEST_F(CommentFeedTest, ChatCommentComesAfterThoseQueuedBefore) {
  // Enabling the handler has already queued a live comment, so "hi" is second in line and appears
  // one interval after the first post.
  handler->UserComment("hi");
  handler->IsEnableToSpawnComment = true;
  Frame();
  CommentControl* first = Newest();
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first->txt_content->text, "hi");
  EXPECT_EQ(first->_layoutImage->sprite(), viewerFrame);
  EXPECT_NE(first->img_avatar->sprite(), player);
  EXPECT_FALSE(first->txt_content->resizeTextForBestFit);

  run.Step(0.85);
  CommentControl* mine = Newest();
  ASSERT_NE(mine, first);
  EXPECT_EQ(mine->txt_content->text, "hi");
  EXPECT_EQ(mine->_layoutImage->sprite(), streamerFrame);
  EXPECT_EQ(mine->img_avatar->sprite(), player);
  EXPECT_TRUE(mine->txt_content->resizeTextForBestFit);
}

TEST_F(CommentFeedTest, BubbleRisesForSixSecondsThenGoesBackToThePool) {
  handler->IsEnableToSpawnComment = true;
  Frame();
  // Switched off after one post, so this bubble is alone in the feed and the pool counts are easy
  // to follow.
  handler->IsEnableToSpawnComment = false;
  Ref<CommentControl> b = Newest();
  ASSERT_TRUE(b);
  auto* rect = static_cast<RectTransform*>(b->transform());
  EXPECT_FLOAT_EQ(rect->localScale().x, 1.3f);
  EXPECT_NEAR(rect->anchoredPosition().x, 60, 1e-3);
  EXPECT_NEAR(rect->anchoredPosition().y, 200, 15) << "starts at the feed's start";
  EXPECT_NEAR(b->_localScale->localScale().x, 0, 1e-6) << "the avatar pops in after this frame";
  run.Step(0.3);
  EXPECT_NEAR(b->_localScale->localScale().x, 1, 1e-3);
  run.Step(2.7);
  // Three of the six seconds have passed: 400 units up from 200, at about 2.2 units a frame. The
  // tolerance of 15 allows for some six frames of difference.
  EXPECT_NEAR(rect->anchoredPosition().y, 600, 15) << "linear";
  run.Step(3.1);
  ASSERT_TRUE(b);
  EXPECT_FALSE(b->gameObject()->activeSelf()) << "put away at the top";
  EXPECT_TRUE(Bubbles().empty());
  EXPECT_EQ(InstancePool::Instance().CountIdle(templ), 1) << "given back to the pool";
  handler->IsEnableToSpawnComment = true;
  Frame();
  EXPECT_EQ(Newest(), b.get()) << "the next bubble is the same one";
  EXPECT_NEAR(rect->anchoredPosition().y, 200, 15) << "from the feed's start again";
}

// A bubble lives six seconds and one is posted about every 0.8 s; 6 / 0.8 = 7.5, so at most eight
// overlap. Twelve seconds cover two full lifetimes, long enough for the feed to fill and stay
// full.
TEST_F(CommentFeedTest, TimerAloneKeepsAtMostEightBubbles) {
  handler->IsEnableToSpawnComment = true;
  size_t most = 0;
  for (int i = 0; i < 60 * 12; ++i) {
    Frame();
    most = std::max(most, Bubbles().size());
  }
  EXPECT_EQ(most, 8u);
}

TEST_F(CommentFeedTest, AWarmedPoolHoldsEveryBubbleOfAFullFeed) {
  handler->WarmPool();
  EXPECT_TRUE(Bubbles().empty()) << "made and put away, none shown";
  const int warmed = InstancePool::Instance().CountIdle(templ);
  // One more than the eight bubbles the timer alone can show. Idle and shown bubbles must keep
  // adding up to this number: an extra copy would raise the sum and a lost one would lower it.
  EXPECT_EQ(warmed, 9);
  handler->WarmPool();
  EXPECT_EQ(InstancePool::Instance().CountIdle(templ), warmed) << "a second show makes none";
  handler->IsEnableToSpawnComment = true;
  for (int i = 0; i < 60 * 12; ++i) {
    Frame();
    // No copy is made beyond the warmed ones, at the busiest frame either.
    ASSERT_EQ(InstancePool::Instance().CountIdle(templ) + static_cast<int>(Bubbles().size()),
              warmed)
        << "frame " << i;
  }
}

TEST_F(CommentFeedTest, PausedGamePostsNothing) {
  handler->IsEnableToSpawnComment = true;
  Frame();
  Time::set_timeScale(0);
  run.Step(3);
  EXPECT_EQ(Bubbles().size(), 1u);
  // The time scale is global, so it is put back for whatever runs next. The check above doesn't
  // end the test when it fails, so this line is reached either way.
  Time::set_timeScale(1);
}

TEST_F(CommentFeedTest, ReenablingDropsQueuedChat) {
  handler->UserComment("hi");
  handler->UserComment("there");
  // The live comment queued on enabling plus the two chat lines. Enabling again empties the queue
  // and puts in one fresh live comment, whose id comes from the asset's table.
  EXPECT_EQ(handler->CommentStringIdQueue.Count(), 3);
  handler->gameObject()->SetActive(false);
  handler->gameObject()->SetActive(true);
  ASSERT_EQ(handler->CommentStringIdQueue.Count(), 1);
  const CommentConfig& c = handler->CommentStringIdQueue.Peek();
  EXPECT_TRUE(c.IsViewer);
  EXPECT_TRUE(c.Id == 11 || c.Id == 12) << c.Id;
  EXPECT_NE(c.Content, "hi");
}

TEST_F(CommentFeedTest, OpeningCommentFollowsTheFoodType) {
  session->FoodType = EFoodType::None;
  handler->SpawnCommentStart();
  EXPECT_TRUE(Bubbles().empty());

  session->FoodType = EFoodType::Dalgona;
  // Posts directly, without the timer or the switch. With even draws, twelve picks from two texts
  // miss one of them once in 2048 runs, and the fixed seed makes the outcome repeat.
  for (int i = 0; i < 12; ++i) handler->SpawnCommentStart();
  std::set<std::string> texts;
  for (CommentControl* b : Bubbles()) texts.insert(b->txt_content->text);
  EXPECT_EQ(texts, (std::set<std::string>{"Candy hello", "Candy hi"}));

  session->FoodType = EFoodType::Jelly;
  handler->SpawnCommentStart();
  EXPECT_EQ(Newest()->txt_content->text, "Jelly hello");
  EXPECT_EQ(Newest()->_layoutImage->sprite(), viewerFrame);
}

TEST_F(CommentFeedTest, WelcomeBubbleIsTheStreamers) {
  handler->StartComment();
  CommentControl* b = Newest();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->txt_content->text, KeyText::Localize("Welcome !"));
  EXPECT_EQ(b->txt_content->text, "Welcome !");
  EXPECT_EQ(b->img_avatar->sprite(), player);
  EXPECT_EQ(b->_layoutImage->sprite(), streamerFrame);
  EXPECT_FALSE(b->txt_content->resizeTextForBestFit) << "font sizing left as the template has it";
  Ref<CommentControl> r = b;
  run.Step(6.1);
  EXPECT_FALSE(r->gameObject()->activeSelf());
}

TEST_F(CommentFeedTest, ReusedBubbleForTheWelcomeHasTheTemplatesSizing) {
  handler->UserComment("hi");
  handler->IsEnableToSpawnComment = true;
  // Long enough for two posts, the live comment and then "hi", so the newest bubble is the chat
  // one with best fit on.
  run.Step(0.85);
  handler->IsEnableToSpawnComment = false;
  Ref<CommentControl> mine = Newest();
  ASSERT_TRUE(mine);
  ASSERT_TRUE(mine->txt_content->resizeTextForBestFit);
  run.Step(6.5);
  // Both bubbles must be back before the welcome is posted. The chat bubble rose last and so was
  // put away last, which makes it the one taken out next.
  ASSERT_EQ(InstancePool::Instance().CountIdle(templ), 2);
  handler->StartComment();
  ASSERT_EQ(Newest(), mine.get()) << "the last one put away comes out first";
  EXPECT_FALSE(mine->txt_content->resizeTextForBestFit);
  EXPECT_EQ(mine->txt_content->text, "Welcome !");
}

TEST(CommentWidth, FollowsTheTextLengthUpToTheMaximum) {
  Engine engine;
  RectTransform* rect = UI::CreateElement("Layout");
  rect->set_sizeDelta({10, 55});
  struct Case {
    const char* text;
    float width;
  } cases[] = {
      {"abc", 120},
      {"", 0},
      {"12345678", 320},
      {"123456789", 324},
      {"twenty characters!!!", 324},
      {"\xC3\xA9t\xC3\xA9", 120},  // two-byte letters count once
      {"\xF0\x9F\x8D\xA9", 80},    // outside the BMP: a pair
  };
  for (const Case& c : cases) {
    // Each character counts 40 units, up to a maximum of 324: eight give 320, nine would give 360
    // and are cut to 324. Counting is in UTF-16 units, so an accented letter is one and the emoji
    // two. The height stays as it was.
    Utilities::WidthTextCalculator(rect, c.text, 40, 324);
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, c.width) << c.text;
    EXPECT_FLOAT_EQ(rect->sizeDelta().y, 55) << c.text;
  }
}

TEST(CustomQueue, FirstInFirstOutWithAFrontDoor) {
  CustomQueue<int> q;
  EXPECT_THROW(q.Dequeue(), std::logic_error);
  try {
    q.Peek();
    // Reached if Peek returns on an empty queue, which must fail the test.
    FAIL();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Queue is empty");
  }
  q.Enqueue(1);
  q.Enqueue(2);
  q.EnqueueFirst(0);
  EXPECT_EQ(q.Count(), 3);
  EXPECT_EQ(q.Peek(), 0);
  EXPECT_EQ(q.Dequeue(), 0);
  EXPECT_EQ(q.Dequeue(), 1);
  q.Clear();
  EXPECT_EQ(q.Count(), 0);
  // Removed items' places are used again, in order.
  q.Enqueue(3);
  // Returns a reference to a new place at the back for the caller to fill. The queue is then 3, 4;
  // adding 2 in front and dropping it leaves 3, 4 again.
  q.EnqueueSlot() = 4;
  q.EnqueueFirst(2);
  q.Drop();
  EXPECT_EQ(q.Count(), 2);
  EXPECT_EQ(q.Dequeue(), 3);
  EXPECT_EQ(q.Peek(), 4);
  // One item is left, so the first Drop succeeds and the second finds the queue empty. The inner
  // parentheses make the comma expression a single macro argument.
  EXPECT_THROW((q.Drop(), q.Drop()), std::logic_error);
}

TEST(CommentConfiguration, ShippedTextsAndNamesLoad) {
  Engine engine;
  auto comments = CommentAsset::LoadFile();
  auto names = ViewerNameAsset::LoadFile();
  ASSERT_TRUE(comments);
  ASSERT_TRUE(names);
  EXPECT_GE(comments->ContentsLive.size(), 40u);
  EXPECT_FALSE(comments->ContentsStartGame.empty());
  EXPECT_FALSE(comments->ContentsStartDalgonaGame.empty());
  EXPECT_GE(names->Contents.size(), 30u);
  // Zero is what an empty table gives, so any other id shows that the table was loaded.
  EXPECT_NE(comments->GetRandomCommentLiveID(), 0);
  std::string pick = comments->PickRandomLiveComment();
  EXPECT_NE(std::find(comments->ContentsLive.begin(), comments->ContentsLive.end(), pick),
            comments->ContentsLive.end());
  EXPECT_FALSE(names->PickRandomContent().empty());
}

TEST(CommentConfiguration, AuthoringSplitsKeepEmptyPieces) {
  CommentAsset c;
  c.ContentsStartGame = {"kept"};
  c.comment = "a;b;;c";
  // Appends to what is there, so "kept" stays first. Comments split at semicolons and viewer names
  // at commas; an empty piece keeps its place and spaces aren't trimmed.
  c.Cut();
  EXPECT_EQ(c.ContentsStartGame, (std::vector<std::string>{"kept", "a", "b", "", "c"}));
  ViewerNameAsset v;
  v.ViewerName = " Ann,,Bo ";
  v.Cut();
  EXPECT_EQ(v.Contents, (std::vector<std::string>{" Ann", "", "Bo "}));
  EXPECT_EQ(CommentAsset().GetRandomCommentStartID(), 0) << "a table without entries";
}

TEST(CommentConfiguration, BrokenFileIsRefused) {
  ScopedLogCapture log;
  // Refused in turn for lacking its main object, for a number among the texts, and for being an
  // array. Each refusal gives null and logs one error, which makes three.
  EXPECT_EQ(CommentAsset::LoadJson("{}", "c.json"), nullptr);
  EXPECT_EQ(CommentAsset::LoadJson(R"({"CommentAsset":{"ContentsLive":[1]}})", "c.json"), nullptr);
  EXPECT_EQ(ViewerNameAsset::LoadJson("[]", "c.json"), nullptr);
  EXPECT_EQ(log.sink().Count(LogLevel::Error), 3);
}
