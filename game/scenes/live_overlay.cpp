// The live stream's overlay, shared by the live show's screen and the supermarket's: the
// streamer's avatar with level and coins, the LIVE badge and the viewer counter, the comment
// feed, the chat line and the eat-fast button.
#include "engine/ui/widgets.h"
#include "game/core/comments/comment_control.h"
#include "game/core/comments/comment_handler.h"
#include "game/live/livestream/avatar_updater.h"
#include "game/live/livestream/chat_input.h"
#include "game/live/livestream/eat_fast_button.h"
#include "game/live/livestream/live_asset.h"
#include "game/live/livestream/livestream_panel.h"
#include "game/live/livestream/money_panel.h"
#include "game/scenes/livestream_scene.h"
#include "game/scenes/scene_builders.h"

namespace GameScenes::ui {

namespace {

using eng::GameObject;

using live::Bold;
using live::kWhite;
using live::Plain;
const eng::Color kGold{1, 0.85f, 0.3f, 1};
const eng::Color kHintInk{0.5f, 0.45f, 0.5f, 1};

// Within this table a child row comes after the row it names as its parent, such as Profile before
// Avatar, Level and Coins. BuildLiveOverlay finds the widgets by these names, so renaming a row
// means changing its lookup there as well.
const LookRow kOverlayRows[] = {
    {"",
     {.name = "Profile",
      .pos = {30, -30},
      .size = {340, 180},
      .anchor = {0, 1},
      .sprite = "live/viewers"}},
    {"Profile", {.name = "Avatar", .pos = {-100, 20}, .size = {110, 110}}},
    {"Profile", {.name = "Level", .pos = {60, 40}, .size = {180, 60}}, Bold("Lv.1", 40, kWhite)},
    {"Profile", {.name = "Coins", .pos = {60, -40}, .size = {180, 60}}, Bold("", 36, kGold)},
    {"",
     {.name = "LiveBadge",
      .pos = {-100, -235},
      .size = {150, 70},
      .anchor = {0.5f, 1},
      .sprite = "live/badge"}},
    {"LiveBadge", {.name = "Label", .stretch = true}, Bold("LIVE", 40, kWhite)},
    {"",
     {.name = "Viewers",
      .pos = {90, -235},
      .size = {220, 70},
      .anchor = {0.5f, 1},
      .sprite = "live/viewers"}},
    {"Viewers", {.name = "Eye", .pos = {-75, 0}, .size = {50, 34}, .sprite = "live/eye"}},
    {"Viewers", {.name = "ViewCount", .pos = {25, 0}, .size = {150, 60}}, Bold("0", 38, kWhite)},
    {"", {.name = "CommentFeed", .pos = {20, 290}, .size = {480, 900}, .anchor = {0, 0}}},
    {"",
     {.name = "ChatLine",
      .pos = {-120, 170},
      .size = {680, 100},
      .anchor = {0.5f, 0},
      .sprite = "live/chat_field"}},
    {"ChatLine", {.name = "ChatText", .pos = {0, 0}, .size = {640, 80}}, Plain("", 34)},
    {"ChatLine",
     {.name = "ChatPlaceholder", .pos = {0, 0}, .size = {640, 80}},
     Plain("Say something...", 34, kHintInk)},
};

// The comment bubble, made once per run and copied from its pool.
GameObject* CommentTemplate() {
  // Held in a function static, so every overlay built during the run hands the same template to
  // its comment feed. When the reference yields null, on the first call for instance, the template
  // is built again from scratch.
  static eng::Ref<GameObject> made;
  if (GameObject* t = made.get()) return t;
  GameObject* go = eng::Engine::Current().CreateTemplate("CommentBubble");
  auto* rt = go->AddComponent<eng::RectTransform>();
  // Both anchors and the pivot are the bottom-left corner, so a bubble's position is the offset of
  // its own lower-left corner from that of its parent.
  rt->set_anchorMin({0, 0});
  rt->set_anchorMax({0, 0});
  rt->set_pivot({0, 0});
  rt->set_sizeDelta({460, 90});
  go->AddComponent<eng::CanvasGroup>();
  auto* c = go->AddComponent<CommentControl>();
  c->rect = rt;
  // Pop pivots on its centre, so scaling it grows the avatar in place instead of out of a corner.
  // The avatar hangs under Pop and the bubble under the root, so that scale leaves the text alone.
  // At x 45 and 80 wide, Pop covers 5 to 85, ending 10 units before the bubble starts at 95.
  eng::RectTransform* pop = Rect(rt, {.name = "Pop",
                                      .pos = {45, 0},
                                      .size = {80, 80},
                                      .anchor = {0, 0.5f},
                                      .pivot = eng::Vector2{0.5f, 0.5f}});
  c->_localScale = pop;
  c->img_avatar = AddImage(Full(pop, "Avatar"), "", kWhite, false);
  // The left-middle pivot keeps the bubble's left edge at 95 when its width changes, so it grows
  // to the right, away from the avatar. Its y of 45 is half the root's height of 90, which lines
  // it up with Pop's centre.
  eng::RectTransform* bubble = Rect(rt, {.name = "Bubble",
                                         .pos = {95, 45},
                                         .size = {400, 80},
                                         .anchor = {0, 0},
                                         .pivot = eng::Vector2{0, 0.5f}});
  c->layout_txt = bubble;
  c->_layoutImage = AddImage(bubble, "live/comment_viewer", kWhite, false);
  c->txt_content = AddText(Full(bubble, "Text"), {.text = "", .fontSize = 30});
  // Equals the fontSize given on creation; change the two together.
  c->txt_content->resizeTextMaxSize = 30;
  // Both backgrounds are looked up once here and kept on the template. The image itself starts
  // with the viewer's one.
  c->_viewerRectSprite = eng::SpriteLibrary::Instance().Get("live/comment_viewer");
  c->_streamerRectSprite = eng::SpriteLibrary::Instance().Get("live/comment_streamer");
  c->widthScaleText = 16;
  c->widthMaxScaleText = 300;
  // Stored only after the template is fully wired, so a later call gets the finished object from
  // the early return above.
  made = go;
  return go;
}

}  // namespace

// Builds the widgets under the given screen, adds the behaviours to them and returns pointers to
// those behaviours for the scene to drive. A null live is accepted and only leaves the feed
// without its avatar list.
LiveOverlay BuildLiveOverlay(eng::Transform* screen, const Livestream::LiveAsset* live,
                             CommentAsset* comments) {
  LiveOverlay out;
  const Look look = BuildLook(screen, kOverlayRows);

  auto* avatar = look["Profile"]->gameObject()->AddComponent<Livestream::MiniAvatarPanel>();
  // One Image is created for the avatar and shared by the panel on Profile and the updater on
  // Avatar. Both must keep pointing at this one, or they would work on different pictures.
  avatar->_avatarImage = AddImage(look["Avatar"], "", kWhite, false);
  avatar->_levelText = look.Get<eng::Text>("Level");
  auto* updater = look["Avatar"]->gameObject()->AddComponent<Supermarket::AvatarUpdater>();
  updater->_avatarImage = avatar->_avatarImage;
  out.avatar = updater;
  auto* coins = look["Coins"]->gameObject()->AddComponent<Livestream::MoneyPanel>();
  coins->_txtMoney = look.Get<eng::Text>("Coins");
  out.miniAvatar = avatar;
  out.coins = coins;

  auto* viewers = look["Viewers"]->gameObject()->AddComponent<Livestream::LivestreamPanel>();
  viewers->_txtViewCount = look.Get<eng::Text>("ViewCount");
  out.viewers = viewers;

  // The feed must exist before the chat input below, which takes a pointer to it.
  auto* feed = look["CommentFeed"]->gameObject()->AddComponent<CommentHandler>();
  feed->_commentTemplate = CommentTemplate();
  feed->_commentParent = look["CommentFeed"];
  feed->_asset = comments;
  feed->_distanceComment = 0;
  // Without a live asset the feed keeps whatever _spriteAvatar it was constructed with.
  if (live) feed->_spriteAvatar = live->DonateAvatars;
  out.feed = feed;

  GameObject* chat = look["ChatLine"]->gameObject();
  auto* field = chat->AddComponent<eng::InputField>();
  // ChatText and ChatPlaceholder have the same position and size in the table, so the hint stands
  // exactly where the typed words appear.
  field->textComponent = look.Get<eng::Text>("ChatText");
  field->placeholder = look.Get<eng::Text>("ChatPlaceholder");
  auto* chatInput = chat->AddComponent<Livestream::ChatInput>();
  chatInput->_inputField = field;
  chatInput->_commentHandler = feed;
  out.chat = chatInput;

  auto* eatFast = Button(screen, {.name = "EatFastButton",
                                  .pos = {-40, 270},
                                  .size = {210, 210},
                                  .anchor = {1, 0.5f},
                                  .sprite = "live/eat_fast",
                                  .label = "Eat fast",
                                  .fontSize = 42});
  auto* fast = eatFast->gameObject()->AddComponent<Livestream::EatFastButton>();
  fast->_button = eatFast;
  // This badge and FreeBadge below sit in nearly the same spot, at (70, 80) and (75, 75), so they
  // overlap when both are active. Nothing here hides either one; both objects are handed to the
  // EatFastButton component.
  fast->_adsGo =
      Rect(eatFast->transform(),
           {.name = "AdsBadge", .pos = {70, 80}, .size = {90, 50}, .sprite = "live/badge_ads"})
          ->gameObject();
  Label(fast->_adsGo->transform(), {.name = "Label", .stretch = true}, Bold("AD", 30, kWhite));
  eng::RectTransform* free =
      Rect(eatFast->transform(),
           {.name = "FreeBadge", .pos = {75, 75}, .size = {64, 64}, .sprite = "live/badge_free"});
  fast->_freeGo = free->gameObject();
  // The count is a child of FreeBadge, so deactivating the badge takes the number with it.
  fast->_countText = Label(free, {.name = "Count", .stretch = true}, Bold("2", 36, kWhite));
  out.eatFast = fast;

  return out;
}

}  // namespace GameScenes::ui
