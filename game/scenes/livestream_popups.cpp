// The live show's popups: the completed popup with its reward multiplier, the viewer's gift and
// the level-up card.
#include "engine/core/engine.h"
#include "game/core/data/data_manager.h"
#include "game/core/pool/pool_manager.h"
#include "game/home/common/reward_mover.h"
#include "game/home/settings/popup_setting.h"
#include "game/live/livestream/completed_popup.h"
#include "game/live/livestream/gift_popup.h"
#include "game/live/livestream/live_asset.h"
#include "game/live/livestream/popup_level_up.h"
#include "game/live/restaurant/dish_menu.h"
#include "game/scenes/livestream_scene.h"
#include "game/scenes/scene_builders.h"

namespace GameScenes::live {

namespace {

using eng::GameObject;

// ---- the completed popup ----

const ui::LookRow kCompletedRows[] = {
    {"", {.name = "Panel", .size = {1000, 1180}, .sprite = "live/popup"}},
    {"Panel", {.name = "Header", .pos = {0, 465}, .size = {1000, 250}, .sprite = "live/header"}},
    {"Header",
     {.name = "Title", .pos = {-150, 50}, .size = {560, 120}},
     Bold("Stream ended!", 60, kWhite)},
    {"Panel", {.name = "HeartIcon", .pos = {-320, 300}, .size = {60, 54}, .sprite = "live/heart"}},
    {"Panel", {.name = "HeartCount", .pos = {-170, 300}, .size = {240, 70}}, Bold("0", 44)},
    {"Panel",
     {.name = "CommentIcon", .pos = {90, 300}, .size = {60, 50}, .sprite = "live/comment"}},
    {"Panel", {.name = "CommentCount", .pos = {240, 300}, .size = {240, 70}}, Bold("0", 44)},
    {"Panel", {.name = "RewardTitle", .pos = {0, 190}, .size = {600, 70}}, Bold("Your reward", 44)},
    {"Panel", {.name = "RewardAmount", .pos = {-30, 100}, .size = {300, 110}}, Bold("100", 90)},
    {"Panel", {.name = "RewardCoin", .pos = {150, 100}, .size = {80, 80}, .sprite = "money/coin"}},
    {"Panel", {.name = "Multiplier", .pos = {0, -60}, .size = {760, 160}}},
    {"Multiplier", {.name = "Arrow", .pos = {-355, 95}, .size = {60, 60}, .sprite = "live/arrow"}},
};
// Distance between the centres of neighbouring multiplier cells. Cells are 132 wide, which leaves
// a gap of 18. Five cells take 4 * 150 + 132 = 732 of the row's 760 units; a sixth would need 882
// and stick out, so a longer list calls for a smaller step or a wider row.
constexpr float kCellStep = 150;

// ---- the gift and level-up popups ----

const ui::LookRow kGiftRows[] = {
    {"",
     {.name = "GiftGlow",
      .pos = {0, 150},
      .size = {820, 820},
      .sprite = "live/glow",
      .raycast = false}},
    {"",
     {.name = "GiftTitle", .pos = {0, 640}, .size = {900, 140}},
     Bold("A viewer sent you a gift!", 62, kWhite)},
    {"", {.name = "GiftFood", .pos = {0, 150}, .size = {300, 300}}},
    {"", {.name = "GiftReward", .pos = {0, -260}, .size = {420, 130}, .sprite = "live/reward_box"}},
    {"GiftReward", {.name = "GiftFoodIcon", .pos = {-150, 0}, .size = {90, 90}}},
    {"GiftReward", {.name = "GiftAmount", .pos = {20, 0}, .size = {200, 100}}, Bold("0", 64)},
    {"GiftReward", {.name = "GiftCoin", .pos = {150, 0}, .size = {70, 70}, .sprite = "money/coin"}},
    {"",
     {.name = "GiftCloseText", .pos = {0, -590}, .size = {500, 60}},
     Plain("No, thanks", 36, kWhite)},
};

// A short white puff of stars over the level-up card.
const ui::ConfettiSpec kLevelUpConfetti{.name = "LevelUpConfetti",
                                        .pos = {0, 7, 0},
                                        .color = eng::Color::white(),
                                        .sortingOrder = 60,
                                        .burst = 60,
                                        .emissionRate = 0,
                                        .duration = 5,
                                        .speed = 2,
                                        .spread = 360,
                                        .gravity = 0,
                                        .lifetime = 1,
                                        .size = 0.2f};

// As in the other tables, a parent's row stands before its children, and BuildLevelUpPopup looks
// the widgets up by name. Unlocked is left empty on purpose of layout: it is the container for the
// cells, not a picture.
const ui::LookRow kLevelUpRows[] = {
    {"", {.name = "LevelPanel", .size = {900, 1000}, .sprite = "live/popup"}},
    {"LevelPanel",
     {.name = "AvatarBox", .pos = {0, 250}, .size = {320, 320}, .sprite = "live/avatar_box"}},
    {"AvatarBox", {.name = "LevelAvatar", .size = {240, 240}}},
    {"LevelPanel", {.name = "LevelText", .pos = {0, 30}, .size = {500, 110}}, Bold("Lv.1", 80)},
    {"LevelPanel", {.name = "Unlocked", .pos = {0, -150}, .size = {800, 180}}},
    {"LevelPanel",
     {.name = "TapToContinue", .pos = {0, -300}, .size = {600, 60}},
     Plain("Close to go home", 36)},
};

// The level-up card's cell, registered once in the pool table.
void RegisterItemGiftCell() {
  PoolManager* pools = PoolManager::Instance();
  // The pool table outlives one call of this function, so an entry found here ends the work;
  // otherwise each build of the popups would add another ItemGift entry.
  if (pools->poolAsset.GetPoolElement(PoolType::ItemGift)) return;
  GameObject* go = eng::Engine::Current().CreateTemplate("ItemGift");
  auto* rt = go->AddComponent<eng::RectTransform>();
  // Five cells of 140 with the row's spacing of 20 take 5 * 140 + 4 * 20 = 780, just inside the
  // 800 units of the Unlocked container.
  rt->set_sizeDelta({140, 140});
  auto* cell = go->AddComponent<Livestream::ItemGift>();
  cell->_icon = go->AddComponent<eng::Image>();
  // The template is entered last, once its size, icon and ItemGift component are in place, so the
  // pool table never lists a half-built cell.
  pools->poolAsset.poolDataList.push_back({PoolType::ItemGift, go->transform()});
}

}  // namespace

// Adds the multiplier cells and the two reward buttons to a look that is already built. The look
// must have rows named Panel, Multiplier and Arrow, as kCompletedRows does; the buttons go under
// Panel and the cells under Multiplier. The place argument sets the height of both buttons and the
// first text of the multiplied amount. No click handlers are attached here, so the caller passes
// the returned parts on to its popup.
RewardChoice BuildRewardChoice(const ui::Look& look, const Livestream::LiveAsset* live,
                               const RewardChoicePlace& place) {
  RewardChoice choice;
  eng::RectTransform* row = look["Multiplier"];
  auto* mover = row->gameObject()->AddComponent<RewardMover>();
  // The arrow and the cells are children of the same row, so the mover can compare their positions
  // without converting between parents.
  mover->_arrow = look["Arrow"];
  // Without a live asset the row gets a single x2 cell, which lands in the middle at x 0. An asset
  // with an empty list gives no cells at all, and the loop below is skipped.
  std::vector<int> cells = live ? live->MultiplierCells : std::vector<int>{2};
  for (size_t i = 0; i < cells.size(); ++i) {
    // Centres the cells on the row. With four cells the middle index is 1.5, so the x positions
    // are -225, -75, 75 and 225. The casts matter: i and size() are unsigned, so subtracting
    // without them would wrap around for cells left of the middle, and whole-number division would
    // lose the half for even counts.
    float x = kCellStep * (static_cast<float>(i) - static_cast<float>(cells.size() - 1) / 2);
    eng::RectTransform* cell = ui::Rect(row, {.name = "Cell" + std::to_string(i + 1),
                                              .pos = {x, -10},
                                              .size = {132, 90},
                                              .sprite = "live/cell"});
    ui::Label(cell, {.name = "Label", .stretch = true}, Bold("x" + std::to_string(cells[i]), 44));
    // The label above and this value come from the same list entry, so the multiplier the player
    // reads is the one the cell carries.
    cell->gameObject()->AddComponent<MultipleReward>()->MultipleTime = cells[i];
    // Items are appended in list order, which is also left to right on the screen.
    mover->_items.emplace_back(cell);
  }
  choice.mover = mover;
  // Made without a label of its own, because its text is the Amount label below, which is returned
  // so that the popup can change the number later.
  eng::Button* multiply = ui::Button(look["Panel"], {.name = "MultiplyButton",
                                                     .pos = {0, place.multiplyY},
                                                     .size = {400, 140},
                                                     .sprite = "live/reward_ads"});
  // Shifted 20 to the left to make room for the badge: the amount reaches from -150 to 110, and
  // the badge, 80 wide around 150, begins at 110. A wider amount box would run under the badge.
  choice.adsMoneyText =
      ui::Label(multiply->transform(), {.name = "Amount", .pos = {-20, 0}, .size = {260, 110}},
                Bold(place.amount, 60, kWhite));
  ui::Label(
      ui::Rect(
          multiply->transform(),
          {.name = "AdsBadge", .pos = {150, 40}, .size = {80, 46}, .sprite = "live/badge_ads"}),
      {.name = "Label", .stretch = true}, Bold("AD", 28, kWhite));
  choice.adsButton = multiply;
  choice.rewardButton = ui::Button(look["Panel"], {.name = "ClaimButton",
                                                   .pos = {0, place.claimY},
                                                   .size = {400, 140},
                                                   .sprite = "live/reward_plain",
                                                   .label = "Claim",
                                                   .fontSize = 56});
  return choice;
}

namespace {

// Fills a popup that already exists and sets its widget fields. It is kept apart from
// BuildCompletedPopup so that BuildCompletedLook can use it on a popup made elsewhere. Call it
// once per popup, since each call creates a new set of cells and buttons.
void CompletedLook(Livestream::CompletedPopup* popup, const Livestream::LiveAsset* live) {
  const ui::Look look = ui::BuildLook(popup->transform(), kCompletedRows);
  popup->_header = look["Header"];
  popup->_heartCountText = look.Get<eng::Text>("HeartCount");
  popup->_commentCountText = look.Get<eng::Text>("CommentCount");
  popup->_currentMoneyText = look.Get<eng::Text>("RewardAmount");

  // The empty braces take the default button heights and amount text of RewardChoicePlace.
  const RewardChoice choice = BuildRewardChoice(look, live, {});
  popup->_rewardMover = choice.mover;
  popup->_adsMoneyText = choice.adsMoneyText;
  popup->_adsButton = choice.adsButton;
  popup->_rewardButton = choice.rewardButton;
}

Livestream::CompletedPopup* BuildCompletedPopup(eng::Transform* canvas,
                                                const Livestream::LiveAsset* live) {
  auto* popup =
      ui::Screen<Livestream::CompletedPopup>(canvas, {.name = "CompletedPopup", .dim = kDim});
  CompletedLook(popup, live);
  return popup;
}

Livestream::GiftPopup* BuildGiftPopup(eng::Transform* canvas, const Livestream::LiveAsset* live) {
  auto* popup = ui::Screen<Livestream::GiftPopup>(canvas, {.name = "GiftPopup", .dim = kDim});
  const ui::Look look = ui::BuildLook(popup->transform(), kGiftRows);
  popup->_glowEffect = look["GiftGlow"];
  popup->_title = look["GiftTitle"];
  // The GiftFood and GiftFoodIcon rows only reserve space; their Images are added here, the large
  // picture and the small icon beside the reward, and the popup gets both.
  popup->_foodImage = ui::AddImage(look["GiftFood"], "", kWhite, false);
  popup->_foodIconImage = ui::AddImage(look["GiftFoodIcon"], "", kWhite, false);
  popup->_rewardRectTransform = look["GiftReward"];
  popup->_rewardText = look.Get<eng::Text>("GiftAmount");
  // Without a live asset the amount stays at the "0" from the table.
  if (live) popup->_rewardText->text = std::to_string(live->GiftReward);
  // The gift is a dish of the restaurant's menu (none: the popup goes on without one).
  popup->_giftData = DataManager::Instance()->GetAsset<DishOnConveyorSO>();
  popup->_receiveButton = ui::Button(popup->transform(), {.name = "ReceiveButton",
                                                          .pos = {0, -440},
                                                          .size = {400, 140},
                                                          .sprite = "live/receive",
                                                          .label = "Receive",
                                                          .fontSize = 56});
  // The "No, thanks" text is a separate widget and not the button's label, so the popup has to
  // show or hide the text and the close button each on its own.
  popup->_closeTextGo = look["GiftCloseText"]->gameObject();
  popup->_closeButton = ui::Button(
      popup->transform(),
      {.name = "CloseGiftButton", .pos = {0, -680}, .size = {300, 110}, .label = "Close"});
  return popup;
}

// Takes no live asset, since nothing in this card is read from one.
Livestream::PopupLevelUp* BuildLevelUpPopup(eng::Transform* canvas) {
  auto* popup = ui::Screen<Livestream::PopupLevelUp>(canvas, {.name = "PopupLevelUp", .dim = kDim});
  const ui::Look look = ui::BuildLook(popup->transform(), kLevelUpRows);
  popup->_avatarBox = look["AvatarBox"];
  popup->_avatar = ui::AddImage(look["LevelAvatar"], "", kWhite, false);
  popup->_level = look.Get<eng::Text>("LevelText");
  eng::RectTransform* cells = look["Unlocked"];
  // The row layout spaces the cells, so whatever is put into the container needs no position of
  // its own.
  ui::Row(cells, {.spacing = 20});
  popup->_container = cells;
  popup->_textBlank = look["TapToContinue"];
  // Parented to the panel, unlike the gift popup's buttons, so it moves with the card. At y -420
  // and 120 high it ends at -480, inside the panel's lower edge at -500.
  popup->_btnClose = ui::Button(
      look["LevelPanel"],
      {.name = "CloseLevelUpButton", .pos = {0, -420}, .size = {320, 120}, .label = "Close"});
  // BuildConfetti is not given the popup as a parent; the popup only keeps the returned pointer.
  popup->_confetti = ui::BuildConfetti(kLevelUpConfetti);
  return popup;
}

}  // namespace

// The cell is registered before any popup is built, so the pool table already knows ItemGift when
// the level-up popup comes into use. A null live is allowed: the completed popup then falls back
// to one x2 cell and the gift popup to its table text.
LivePopups BuildLivePopups(eng::Transform* canvas, const Livestream::LiveAsset* live) {
  RegisterItemGiftCell();
  // Built in this order; the UI manager lists them so.
  LivePopups p;
  p.completed = BuildCompletedPopup(canvas, live);
  p.gift = BuildGiftPopup(canvas, live);
  p.levelUp = BuildLevelUpPopup(canvas);
  p.settings = PopupSetting::Build(canvas);
  return p;
}

}  // namespace GameScenes::live

namespace GameScenes::ui {
// Gives other files a way to reach CompletedLook, which is local to this one. The caller creates
// the popup and its screen; this only adds the content and fills the fields.
void BuildCompletedLook(Livestream::CompletedPopup* popup, const Livestream::LiveAsset* live) {
  live::CompletedLook(popup, live);
}
}  // namespace GameScenes::ui
