// The Supermarket scene: the store (doors, the scrolling shelf row with the ad machine and the
// freezer, the basket), the checkout (counter, scanner, receipt) and the eating show (desk and
// serving spots before the character), with the door, store and live screens and the quit,
// not-enough-money and completed popups. The look is in the tables at the top; the wiring follows.
#include <cstdlib>

#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "game/ads/audio_ads/audio_ad_manager.h"
#include "game/core/comments/comment_asset.h"
#include "game/core/data/data_manager.h"
#include "game/core/money/money_manager.h"
#include "game/core/service_locator.h"
#include "game/core/ui/ui_manager.h"
#include "game/home/common/not_enough_money_popup.h"
#include "game/home/common/reward_mover.h"
#include "game/live/livestream/live_asset.h"
#include "game/live/supermarket/checkout.h"
#include "game/live/supermarket/eating_show.h"
#include "game/live/supermarket/store.h"
#include "game/scenes/home_scene.h"
#include "game/scenes/livestream_scene.h"
#include "game/scenes/scene_builders.h"
#include "uikit/world_build.h"

namespace GameScenes {

namespace {

using namespace Supermarket;
using eng::GameObject;
using eng::Vector2;
using eng::Vector3;

// Both the open scene and the closed one use this as the camera's background, so it shows wherever
// no sprite covers the view.
const eng::Color kWall{0.98f, 0.93f, 0.84f, 1};
const eng::Color kWhite = eng::Color::white();
const eng::Color kPriceInk{0.8f, 0.2f, 0.15f, 1};

// Sets no alignment, which is why the receipt's left-aligned and right-aligned texts spell out a
// full ui::TextStyle instead.
ui::TextStyle Bold(std::string text, int size, eng::Color color = ui::kInk) {
  return {.text = std::move(text), .fontSize = size, .color = color, .bold = true};
}

// ---- look: the store's world (100 screen pixels to a unit, the origin at the screen's centre)
// ----

// The shelf row scrolls between these local x: three screens of shelves, the ad machine at its
// left end and the freezer at its right end.
constexpr float kRowMinX = -20, kRowMaxX = 0;
constexpr float kShelfY[] = {4.6f, 1.9f, -0.8f};  // the planks' tops
// Column c stands at -1.2 + 1.7 * c in the row's own space, so thirteen columns run from -1.2 to
// 19.2. The planks reach 0.8 further on each side, from -2 to 20, which leaves the ad machine's
// box, whose right edge is at -2.1, just clear of them.
constexpr float kFirstColumnX = -1.2f, kColumnStep = 1.7f;
constexpr int kColumns = 13;
constexpr float kShelfScale = 0.55f;  // a shelf picture; the basket copy is 1.923 times that
// The products on the open shelves, column by column from the left, top shelf first; the
// freezer holds the ice creams.
constexpr int kShelfIds[] = {1, 4, 5, 2, 6, 8, 3, 7, 9, 10, 1, 5, 4};
// BuildStore uses each index here for kFreezerSlots as well, so this list must not grow longer
// than that one.
constexpr int kFreezerIds[] = {11, 12, 11, 12};

// These hang on the store's root and not on the shelf row, so they stay still while the shelves
// scroll. Their orders keep them behind every other piece that sets one.
const ui::SpriteSpec kStoreScenery[] = {
    {.name = "Wall", .sprite = "market/wall", .pos = {0, 1.5f, 0}, .order = -200},
    {.name = "Floor", .sprite = "market/floor", .pos = {0, -6.2f, 0}, .order = -190},
};
const ui::SpriteSpec kAdMachine{
    .name = "AdMachine", .sprite = "market/ad_machine", .pos = {-3.3f, 2.2f, 0}, .order = -20};
constexpr Vector2 kAdMachineSize{2.4f, 5.0f};
// The position is relative to the machine: at -3.3 + 0.95 and 2.2 + 0.6 the lever stands at
// (-2.35, 2.8) in the row. Its order is above the machine's -20, so it draws in front.
const ui::SpriteSpec kLever{
    .name = "Lever", .sprite = "market/ad_lever", .pos = {0.95f, 0.6f, 0}, .order = -18};
constexpr Vector3 kGiftSpawn{0, -1.2f, 0};
// With the row scrolled fully to kRowMinX, the freezer's centre comes to 22 - 20 = 2 on screen.
// Moving the freezer therefore calls for a matching change of that limit.
const ui::SpriteSpec kFreezer{
    .name = "Freezer", .sprite = "market/freezer", .pos = {22, 2.0f, 0}, .order = -20};
constexpr Vector2 kFreezerSize{5.6f, 7.4f};
// Offsets from the freezer's centre, two across and two down. The left pair lies at 22 - 1.2 =
// 20.8 in the row and the right pair at 23.2.
constexpr Vector3 kFreezerSlots[] = {
    {-1.2f, 1.4f, 0}, {1.2f, 1.4f, 0}, {-1.2f, -1.6f, 0}, {1.2f, -1.6f, 0}};
constexpr float kFreezerDoorX = 1.4f;  // each glass door's picture, from its sliding holder

// The basket stays on screen while the shelves scroll above it.
constexpr Vector3 kBasketAt{0, -4.1f, 0};
constexpr Vector2 kBasketSize{8.6f, 2.2f};
// The number of entries sets the basket's capacity. The five places of kSpots and the "0/5" text
// in kStoreRows agree with it, so a change here has to be made in those two as well.
constexpr float kSlotX[] = {-3.2f, -1.6f, 0, 1.6f, 3.2f};
constexpr float kSlotY = 0.3f, kSlotScale = 0.7f;

// The two holders sit at x 0 and their pictures at -2.7 and 2.7, so a holder at 0 means a closed
// door and any slide is measured from there.
constexpr float kDoorX = 2.7f;  // each door's picture, from its sliding holder
// The highest order set for other world pieces here is 20, for the served food, so the closed
// doors cover them all.
constexpr int kDoorOrder = 200;

// ---- look: the checkout ----

constexpr Vector3 kScannerAt{0, 1.2f, 0};
constexpr Vector3 kScanLineAt{0, -0.4f, 0};
constexpr Vector3 kCounterAt{0, -4.3f, 0};

// ---- look: the eating show ----

constexpr Vector3 kCharacterAt{1.5f, -2, 0};
constexpr Vector3 kDeskAt{0, -5.4f, 0};
// Right of the comment feed, in front of the streamer, in basket order.
constexpr Vector3 kSpots[] = {
    {1.2f, -4.2f, 0}, {2.7f, -4.2f, 0}, {4.2f, -4.2f, 0}, {1.95f, -6.0f, 0}, {3.45f, -6.0f, 0}};
constexpr float kServedScale = 0.8f;
constexpr int kServedOrder = 20;

// ---- look: the screens (reference pixels, anchored positions) ----

// The bottom bar and Buy stand clear of the banner at the screen's foot.
constexpr float kBannerClear = 140;

const ui::LookRow kDoorRows[] = {
    {"",
     {.name = "StoreSign",
      .pos = {0, -260},
      .size = {820, 170},
      .anchor = {0.5f, 1},
      .sprite = "market/sign",
      .raycast = false}},
    {"StoreSign", {.name = "SignText", .stretch = true}, Bold("Supermarket", 84, kWhite)},
};
// Mid-screen, above where the collapsible rectangle opens after the home's tutorial.
const ui::ButtonSpec kOpenDoorButton{.name = "OpenDoorButton",
                                     .pos = {0, 0},
                                     .size = {460, 170},
                                     .sprite = "market/button_green",
                                     .label = "Open",
                                     .fontSize = 64};

// The row names are also the keys by which BuildSupermarketScene fetches the pieces, so a rename
// must be made in both places. ItemCounter and TotalPrice are 300 wide but lie at x -400 from the
// panel's left edge, so they are laid out wholly outside it. StoreScreen receives their rect
// transforms along with their texts.
const ui::LookRow kStoreRows[] = {
    {"",
     {.name = "BottomPanel",
      .pos = {0, kBannerClear},
      .size = {1080, 300},
      .anchor = {0.5f, 0},
      .sprite = "market/bottom_bar"}},
    {"BottomPanel",
     {.name = "ItemCounter",
      .pos = {-400, 60},
      .size = {300, 96},
      .anchor = {0, 0.5f},
      .sprite = "market/tag",
      .raycast = false}},
    {"ItemCounter",
     {.name = "BasketIcon", .pos = {-95, 0}, .size = {80, 60}, .sprite = "market/basket_icon"}},
    {"ItemCounter", {.name = "ItemCount", .pos = {40, 0}, .size = {180, 80}}, Bold("0/5", 52)},
    {"BottomPanel",
     {.name = "TotalPrice",
      .pos = {-400, -60},
      .size = {300, 96},
      .anchor = {0, 0.5f},
      .sprite = "market/tag",
      .raycast = false}},
    {"TotalPrice",
     {.name = "TotalCoin", .pos = {-95, 0}, .size = {64, 64}, .sprite = "money/coin"}},
    {"TotalPrice", {.name = "TotalText", .pos = {40, 0}, .size = {180, 80}}, Bold("0", 52)},
    {"",
     {.name = "CartFullNotice",
      .pos = {0, 300},
      .size = {760, 120},
      .sprite = "market/notice",
      .raycast = false}},
    {"CartFullNotice",
     {.name = "CartFullText", .stretch = true},
     Bold("Your basket is full!", 52, kWhite)},
    {"",
     {.name = "Receipt",
      .pos = {0, -230},
      .size = {680, 470},
      .anchor = {0.5f, 1},
      .sprite = "market/receipt",
      .raycast = false}},
    {"Receipt",
     {.name = "ReceiptTitle", .pos = {0, -50}, .size = {600, 70}, .anchor = {0.5f, 1}},
     Bold("RECEIPT", 48)},
    {"Receipt", {.name = "Lines", .pos = {0, -110}, .size = {620, 260}, .anchor = {0.5f, 1}}},
    {"Receipt",
     {.name = "TotalLabel", .pos = {-160, 50}, .size = {300, 70}, .anchor = {0.5f, 0}},
     ui::TextStyle{
         .text = "TOTAL", .fontSize = 46, .bold = true, .alignment = eng::TextAnchor::MiddleLeft}},
    {"Receipt",
     {.name = "ReceiptTotal", .pos = {160, 50}, .size = {300, 70}, .anchor = {0.5f, 0}},
     ui::TextStyle{
         .text = "0", .fontSize = 46, .bold = true, .alignment = eng::TextAnchor::MiddleRight}},
    {"",
     {.name = "IntroHint",
      .pos = {0, -130},
      .size = {940, 100},
      .sprite = "market/notice",
      .raycast = false}},
    {"IntroHint",
     {.name = "IntroText", .stretch = true},
     Bold("Drag each product onto the scanner", 42, kWhite)},
};
// The y of 150 is counted upwards from the top anchor, so the button is laid out above the
// screen's edge. StoreScreen gets its rect transform as well as the button itself.
const ui::ButtonSpec kCloseButton{.name = "StoreCloseButton",
                                  .pos = {40, 150},
                                  .size = {120, 120},
                                  .anchor = {0, 1},
                                  .sprite = "market/button_red",
                                  .label = "X",
                                  .fontSize = 56};
// Like the close button, the arrows are laid out past the edge they are anchored to: this one by a
// negative x from the left, the other by a positive x from the right.
const ui::ButtonSpec kLeftButton{.name = "LeftButton",
                                 .pos = {-100, 150},
                                 .size = {110, 170},
                                 .anchor = {0, 0.5f},
                                 .sprite = "market/arrow_left",
                                 .label = "<",
                                 .fontSize = 64};
const ui::ButtonSpec kRightButton{.name = "RightButton",
                                  .pos = {180, 150},
                                  .size = {110, 170},
                                  .anchor = {1, 0.5f},
                                  .sprite = "market/arrow_right",
                                  .label = ">",
                                  .fontSize = 64};
// Its first picture is the grey one that MarketButton later holds as its off sprite, whereas Buy
// starts with its green on sprite.
const ui::ButtonSpec kConfirmButton{.name = "ConfirmButton",
                                    .pos = {-40, 0},
                                    .size = {400, 150},
                                    .anchor = {1, 0.5f},
                                    .sprite = "market/button_grey",
                                    .label = "Confirm",
                                    .fontSize = 56};
const ui::ButtonSpec kBuyButton{.name = "BuyButton",
                                .pos = {0, kBannerClear + 60},
                                .size = {440, 160},
                                .anchor = {0.5f, 0},
                                .sprite = "market/button_green",
                                .label = "Buy",
                                .fontSize = 64};

// Multiplier, with its Arrow, sits at y 10 of the panel. The lower part stays free for the two
// reward buttons, which BuildCompletedPopup places at y -190 and -370.
const ui::LookRow kCompletedRows[] = {
    {"", {.name = "Panel", .size = {960, 1040}, .sprite = "market/popup"}},
    {"Panel",
     {.name = "Title", .pos = {0, 400}, .size = {860, 120}},
     Bold("What a tasty haul!", 64)},
    {"Panel", {.name = "RewardTitle", .pos = {0, 270}, .size = {600, 70}}, Bold("Your reward", 44)},
    {"Panel", {.name = "RewardAmount", .pos = {-40, 170}, .size = {300, 110}}, Bold("300", 90)},
    {"Panel", {.name = "RewardCoin", .pos = {140, 170}, .size = {80, 80}, .sprite = "money/coin"}},
    {"Panel", {.name = "Multiplier", .pos = {0, 10}, .size = {760, 160}}},
    {"Multiplier", {.name = "Arrow", .pos = {-355, 95}, .size = {60, 60}, .sprite = "live/arrow"}},
};

// Product names on the shelf labels; prices on their tags.
constexpr float kLabelSize = 0.025f, kPriceSize = 0.034f;

// ---- building blocks ----

eng::TextMesh* WorldText(eng::Transform* parent, const char* name, Vector3 at, float size,
                         eng::Color color, bool bold, int order) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->set_localPosition(at);
  auto* t = go->AddComponent<eng::TextMesh>();
  // The size constants are a tenth of the mesh's character size: a label's 0.025 becomes 0.25 and
  // a price's 0.034 becomes 0.34.
  t->characterSize = size * 10;
  t->color = color;
  t->bold = bold;
  t->anchor = eng::TextAnchor::MiddleCenter;
  t->sortingOrder = order;
  return t;
}

// A product on a shelf: its picture standing on `at`, its name and price below.
ItemBase* ShelfItem(eng::Transform* parent, const SupermarketItemData& data, Vector3 at, int index,
                    bool withLabels) {
  GameObject* go = GameObject::Create("ShelfItem" + std::to_string(index), parent);
  go->transform()->set_localPosition(at);
  auto* item = go->AddComponent<ItemBase>();
  item->Id = data.Id;
  // This is the size after the shelf's scale, so a picture of 2 by 2 units gives 1.1 by 1.1. A
  // product without a store picture counts as 1 by 1, which still leaves it a box to touch.
  Vector2 size = data.StoreSprite ? data.StoreSprite->worldSize() * kShelfScale : Vector2{1, 1};
  // The picture pops back to scale 1 after a purchase: the shelf's scale is its holder's.
  eng::Transform* holder =
      ui::Holder(go->transform(), {.name = "PictureHolder", .pos = {0, size.y / 2, 0}});
  holder->set_localScale({kShelfScale, kShelfScale, 1});
  eng::SpriteRenderer* picture =
      ui::WorldSprite(holder, {.name = "Picture", .picture = data.StoreSprite});
  item->_itemsSr.emplace_back(picture);
  // The box sits on the item, outside the scaled holder, which is why it takes the already scaled
  // size. Raising it by half its height makes it span from the shelf's top to the picture's top,
  // the same area as the picture.
  auto* box = go->AddComponent<eng::BoxCollider2D>();
  box->set_size(size);
  box->set_offset({0, size.y / 2});
  item->_collider = box;
  // The texts have order 2 and the tag order 1, so the price is drawn over its tag even though the
  // tag is created last.
  if (withLabels) {
    item->_nameText =
        WorldText(go->transform(), "NameLabel", {0, -0.28f, 0}, kLabelSize, ui::kInk, false, 2);
    item->_priceText =
        WorldText(go->transform(), "PriceLabel", {0, -0.62f, 0}, kPriceSize, kPriceInk, true, 2);
    ui::WorldSprite(
        go->transform(),
        {.name = "PriceTag", .sprite = "market/price_tag", .pos = {0, -0.62f, 0}, .order = 1});
  }
  return item;
}

// An id missing from the catalogue falls back to the first product, so a shelf place is not left
// bare. The result is null only when the catalogue has no products at all, and callers must check
// for that. The pointer leads into the asset's own list and is valid only as long as that list is.
const SupermarketItemData* Product(const SupermarketAsset& asset, int id) {
  const SupermarketItemData* d = asset.GetData(id);
  return d ? d : (asset.DataList.empty() ? nullptr : &asset.DataList.front());
}

// Carries the pieces of the built store that BuildSupermarketScene still has to wire into the
// controller and the input. The pointers own nothing; row, adMachine and freezer all live beneath
// storeGo.
struct Store {
  GameObject* storeGo;
  eng::Transform* row;
  AdMachineButton* adMachine;
  IceCreamShelf* freezer;
};

// Builds the still scenery first, then the row that scrolls, with planks, products, ad machine and
// freezer all placed in the row's local space. Moving the row alone therefore moves them together
// and keeps their spacing.
Store BuildStore(const SupermarketAsset& asset) {
  Store s{};
  s.storeGo = GameObject::Create("Store");
  for (const ui::SpriteSpec& piece : kStoreScenery) ui::WorldSprite(s.storeGo->transform(), piece);
  s.row = ui::Holder(s.storeGo->transform(), {.name = "ShelfRow"});
  float rowLeft = kFirstColumnX - 0.8f;
  float rowRight = kFirstColumnX + kColumnStep * (kColumns - 1) + 0.8f;
  for (size_t k = 0; k < std::size(kShelfY); ++k) {
    eng::SpriteRenderer* plank =
        ui::WorldSprite(s.row, {.name = "Plank" + std::to_string(k + 1),
                                .sprite = "market/plank",
                                .pos = {(rowLeft + rowRight) / 2, kShelfY[k] - 0.1f, 0},
                                .order = -10});
    // The division by 10 takes the plank picture to be ten units wide. The row's 22 units give a
    // stretch of 2.2, centred at (-2 + 20) / 2 = 9.
    plank->transform()->set_localScale({(rowRight - rowLeft) / 10, 1, 1});
  }
  int index = 0;
  for (size_t k = 0; k < std::size(kShelfY); ++k)
    for (int c = 0; c < kColumns; ++c) {
      // Each shelf starts four entries further into the list and wraps round, so the same product
      // does not stand in one column on all three. The first column takes entries 0, 4 and 8,
      // which are ids 1, 6 and 9. The last column of the lowest shelf takes (12 + 8) % 13 = 7,
      // which is id 7.
      int id = kShelfIds[(c + static_cast<int>(k) * 4) % std::size(kShelfIds)];
      if (const SupermarketItemData* d = Product(asset, id))
        ShelfItem(s.row, *d, {kFirstColumnX + kColumnStep * c, kShelfY[k], 0}, ++index, true);
    }

  eng::SpriteRenderer* machine = ui::WorldSprite(s.row, kAdMachine);
  s.adMachine = machine->gameObject()->AddComponent<AdMachineButton>();
  machine->gameObject()->AddComponent<eng::BoxCollider2D>()->set_size(kAdMachineSize);
  // AdMachineButton gets the lever's transform alone, so the lever can move without the machine's
  // body.
  s.adMachine->_button = ui::WorldSprite(machine->transform(), kLever)->transform();
  s.adMachine->_spawnPoint =
      ui::Holder(machine->transform(), {.name = "GiftSpawn", .pos = kGiftSpawn});

  eng::SpriteRenderer* freezer = ui::WorldSprite(s.row, kFreezer);
  s.freezer = freezer->gameObject()->AddComponent<IceCreamShelf>();
  // One box over the whole freezer is kept apart from the boxes of the products inside it.
  // IceCreamShelf holds a pointer to it and so can treat a touch on the freezer separately from a
  // touch on an item.
  auto* freezerTap = freezer->gameObject()->AddComponent<eng::BoxCollider2D>();
  freezerTap->set_size(kFreezerSize);
  s.freezer->_boxCollider2D = freezerTap;
  for (size_t i = 0; i < std::size(kFreezerIds); ++i)
    if (const SupermarketItemData* d = Product(asset, kFreezerIds[i])) {
      // Numbering from 100 keeps these object names apart from those on the open shelves, which
      // end at ShelfItem39.
      ItemBase* item =
          ShelfItem(freezer->transform(), *d, kFreezerSlots[i], static_cast<int>(100 + i), true);
      s.freezer->_items.emplace_back(item);
    }
  // The glass is offset inside a holder that stays at x 0, the same scheme as the shop doors. Its
  // order of 10 puts it in front of the products' labels and price tags.
  auto door = [&](const char* name, float x) {
    eng::Transform* holder = ui::Holder(freezer->transform(), {.name = name});
    ui::WorldSprite(holder, {.name = std::string(name) + "Glass",
                             .sprite = "market/freezer_glass",
                             .pos = {x, 0, 0},
                             .order = 10});
    return holder;
  };
  s.freezer->_leftDoor = door("FreezerLeftDoor", -kFreezerDoorX);
  s.freezer->_rightDoor = door("FreezerRightDoor", kFreezerDoorX);
  return s;
}

Basket* BuildBasket() {
  // The basket has no parent, so neither scrolling the row nor hiding the store's root affects it.
  eng::Transform* root = ui::Holder(nullptr, {.name = "Basket", .pos = kBasketAt});
  auto* basket = root->gameObject()->AddComponent<Basket>();
  basket->_animator = root->gameObject()->AddComponent<Jelly::ItemAnimator>();
  ui::AddSpriteRenderer(root->gameObject(), {.sprite = "market/basket", .order = -5});
  root->gameObject()->AddComponent<eng::BoxCollider2D>()->set_size(kBasketSize);
  for (size_t i = 0; i < std::size(kSlotX); ++i) {
    eng::Transform* slot =
        ui::Holder(root, {.name = "Slot" + std::to_string(i + 1), .pos = {kSlotX[i], kSlotY, 0}});
    slot->set_localScale({kSlotScale, kSlotScale, 1});
    // The order of insertion is the order of the slots from left to right. Each one starts free
    // and with no item, and the slot's own scale of 0.7 applies to whatever is placed beneath it.
    basket->_point.push_back({slot, State::Free, nullptr});
  }
  return basket;
}

Door* BuildDoors() {
  eng::Transform* root = ui::Holder(nullptr, {.name = "Doors"});
  auto* door = root->gameObject()->AddComponent<Door>();
  auto half = [&](const char* name, const char* sprite, float x) {
    eng::Transform* holder = ui::Holder(root, {.name = name});
    ui::WorldSprite(holder, {.name = std::string(name) + "Picture",
                             .sprite = sprite,
                             .pos = {x, 0, 0},
                             .order = kDoorOrder});
    return holder;
  };
  door->_leftDoor = half("LeftDoor", "market/door_left", -kDoorX);
  door->_rightDoor = half("RightDoor", "market/door_right", kDoorX);
  return door;
}

// Makes a template with only a renderer and no picture named, so each copy needs its product's
// sprite set. Order 5 puts it in front of the basket and the scanner.
OrderingFood* BuildOrderingFoodTemplate() {
  GameObject* go = eng::Engine::Current().CreateTemplate("OrderingFood");
  auto* food = go->AddComponent<OrderingFood>();
  food->_food = ui::AddSpriteRenderer(go, {.order = 5});
  return food;
}

BillLine* BuildBillLineTemplate() {
  GameObject* go = eng::Engine::Current().CreateTemplate("BillLine");
  auto* rt = go->AddComponent<eng::RectTransform>();
  // Measured from the row's centre, the name covers -320 to 140 and the price 140 to 320. The two
  // columns meet without overlapping and fill the 640 exactly, so widening one means narrowing the
  // other.
  rt->set_sizeDelta({640, 64});
  auto* line = go->AddComponent<BillLine>();
  line->_itemNameText =
      ui::Label(rt, {.name = "LineName", .pos = {-90, 0}, .size = {460, 60}},
                {.text = "", .fontSize = 40, .alignment = eng::TextAnchor::MiddleLeft});
  line->_priceText = ui::Label(
      rt, {.name = "LinePrice", .pos = {230, 0}, .size = {180, 60}},
      {.text = "0", .fontSize = 40, .bold = true, .alignment = eng::TextAnchor::MiddleRight});
  return line;
}

// Builds only the world side of the checkout. The receipt, its total and the hint belong to the
// store screen, which does not exist yet, so BuildSupermarketScene fills in those fields later.
ScanMachine* BuildCheckout() {
  eng::Transform* root = ui::Holder(nullptr, {.name = "Checkout"});
  auto* scanner = root->gameObject()->AddComponent<ScanMachine>();
  ui::WorldSprite(
      root, {.name = "CounterTop", .sprite = "market/counter", .pos = kCounterAt, .order = -30});
  eng::SpriteRenderer* machine = ui::WorldSprite(
      root, {.name = "Scanner", .sprite = "market/scanner_off", .pos = kScannerAt, .order = -10});
  scanner->_scanSr = machine;
  scanner->_buttonOnSprite = eng::SpriteLibrary::Instance().Get("market/scanner_on");
  scanner->_buttonOffSprite = eng::SpriteLibrary::Instance().Get("market/scanner_off");
  // The line is a child of the scanner, so its -0.4 is relative and puts it at y 0.8. Order -9
  // places it directly in front of the scanner's -10.
  scanner->_scanLineTf =
      ui::WorldSprite(
          machine->transform(),
          {.name = "ScanLine", .sprite = "market/scan_line", .pos = kScanLineAt, .order = -9})
          ->transform();
  // A separate holder at the counter's position, so that products put on it are not children of
  // the counter's picture.
  scanner->_containerFood = ui::Holder(root, {.name = "Counter", .pos = kCounterAt});
  scanner->_billLine = BuildBillLineTemplate();
  return scanner;
}

// Sets up the stage and the templates. The show's _liveScreen stays unset until the canvas and the
// screens have been built.
LivestreamController* BuildShow(const SupermarketAsset& asset) {
  eng::Transform* root = ui::Holder(nullptr, {.name = "LiveShow"});
  auto* show = root->gameObject()->AddComponent<LivestreamController>();
  show->_asset = &asset;
  ui::WorldSprite(root, {.name = "Desk", .sprite = "market/desk", .pos = kDeskAt, .order = 10});
  show->_characterPoint = ui::Holder(root, {.name = "CharacterPoint", .pos = kCharacterAt});
  // The first three spots stand 1.5 apart and the last two lie in the gaps of a lower row: 1.95 is
  // midway between 1.2 and 2.7. Their order matters, because it follows the basket's.
  for (size_t i = 0; i < std::size(kSpots); ++i)
    show->_points.emplace_back(
        ui::Holder(root, {.name = "Spot" + std::to_string(i + 1), .pos = kSpots[i]}));
  // Taking the component as auto* keeps its concrete type, so one lambda serves both templates and
  // each result fits its own field. The scale goes on the template's root and the picture on a
  // child, whose order of 20 puts it in front of the desk's 10.
  auto product = [](const char* name, auto* food) {
    food->transform()->set_localScale({kServedScale, kServedScale, 1});
    ui::WorldSprite(food->transform(), {.name = "Picture", .order = kServedOrder});
    (void)name;
    return food;
  };
  show->_foodTemplate = product(
      "Food", eng::Engine::Current().CreateTemplate("Food")->AddComponent<SupermarketFoodBase>());
  show->_drinkTemplate =
      product("Drink", eng::Engine::Current().CreateTemplate("Drink")->AddComponent<Drink>());
  return show;
}

CompletedPopup* BuildCompletedPopup(eng::Transform* canvas, const Livestream::LiveAsset* live) {
  auto* popup = ui::Screen<CompletedPopup>(
      canvas, {.name = "CompletedPopup", .dim = eng::Color{0, 0, 0, 0.6f}});
  const ui::Look look = ui::BuildLook(popup->transform(), kCompletedRows);
  // The amount of 600 is twice the 300 written in the RewardAmount row, so the two starting texts
  // should be changed together.
  const live::RewardChoice choice =
      live::BuildRewardChoice(look, live, {.multiplyY = -190, .claimY = -370, .amount = "600"});
  popup->_rewardMover = choice.mover;
  popup->_adsMoneyText = choice.adsMoneyText;
  popup->_adsButton = choice.adsButton;
  popup->_rewardButton = choice.rewardButton;
  return popup;
}

// Both ways of building the scene use this one. The panel comes back hidden: the closed store
// shows it at once, while the open store hands it to the controller.
GameObject* WayHome(eng::Transform* canvas) {
  return ui::BuildWayHomePanel(canvas, "StoreClosedPanel", "The supermarket is closed today.");
}

// A catalogue that cannot be read: the scene only shows its way home.
void BuildClosedStore(const GameContent& content) {
  // This path is taken before BuildSupermarketScene sets up any services, so it has to do that
  // itself. The global locator used further down depends on it.
  EnsureGlobalServices(content);
  ui::AddSceneLocator();
  GameObject::Create("Main Camera")->AddComponent<eng::Camera>()->backgroundColor = kWall;
  eng::Canvas* canvas = eng::UI::CreateCanvas("SupermarketCanvas");
  GameObject::Create("UIManager", canvas->transform())->AddComponent<UIManager>();
  ui::BuildMoneyPanel(canvas->transform());
  WayHome(canvas->transform())->SetActive(true);
  // The session is optional here. If one is registered, its character is switched off, so that it
  // does not stand in a scene that has no show.
  if (GameSession* session = nullptr; ServiceLocator::Global()->TryGet(session))
    session->SetActiveCharacter(false);
}

}  // namespace

// Builds in the order of dependence: services, world, screens, popups and finally the controller.
// World pieces made early receive their links to the interface once the canvas exists. The
// controller comes last because it refers to nearly everything before it.
void BuildSupermarketScene(const GameContent& content) {
  const SupermarketAsset* asset = nullptr;
  // The search does not stop at the first match, so with several such assets the last one counts.
  // The pointer is borrowed from content and handed on to the show and the controller, so the
  // asset has to outlive them.
  for (const auto& a : content.assets)
    if (auto* s = dynamic_cast<const SupermarketAsset*>(a.get())) asset = s;
  if (!asset) {
    eng::Log::Error("Supermarket: '{}' could not be read; the store shows its way home",
                    SupermarketAsset::kConfigFile);
    return BuildClosedStore(content);
  }
  EnsureGlobalServices(content);
  ui::AddSceneLocator();
  // The data manager is asked only after the global services have been ensured.
  DataManager* dm = DataManager::Instance();
  const auto* live = dm->GetAsset<Livestream::LiveAsset>();
  auto* comments = dm->GetAsset<CommentAsset>();
  GameObject::Create("Main Camera")->AddComponent<eng::Camera>()->backgroundColor = kWall;

  // World.
  Store store = BuildStore(*asset);
  Basket* basket = BuildBasket();
  Door* doors = BuildDoors();
  ScanMachine* scanner = BuildCheckout();
  LivestreamController* show = BuildShow(*asset);

  // Screens.
  eng::Canvas* canvas = eng::UI::CreateCanvas("SupermarketCanvas");
  eng::Transform* root = canvas->transform();
  auto* uiManager = GameObject::Create("UIManager", root)->AddComponent<UIManager>();

  auto* doorScreen = ui::Screen<DoorScreen>(root, {.name = "DoorScreen"});
  ui::BuildLook(doorScreen->transform(), kDoorRows);
  doorScreen->_openDoorButton = ui::Button(doorScreen->transform(), kOpenDoorButton);

  auto* storeScreen = ui::Screen<StoreScreen>(root, {.name = "StoreScreen"});
  const ui::Look look = ui::BuildLook(storeScreen->transform(), kStoreRows);
  storeScreen->_bottomPanel = look["BottomPanel"]->gameObject();
  storeScreen->_itemCountText = look.Get<eng::Text>("ItemCount");
  storeScreen->_priceText = look.Get<eng::Text>("TotalText");
  storeScreen->_itemCounterRectTransform = look["ItemCounter"];
  storeScreen->_totalPriceRectTransform = look["TotalPrice"];
  eng::Button* close = ui::Button(storeScreen->transform(), kCloseButton);
  storeScreen->_closeButton = close;
  storeScreen->_closeButtonTransform = close->GetComponent<eng::RectTransform>();
  eng::Button* left = ui::Button(storeScreen->transform(), kLeftButton);
  eng::Button* right = ui::Button(storeScreen->transform(), kRightButton);
  storeScreen->_leftButton = left;
  storeScreen->_rightButton = right;
  storeScreen->_leftButtonRectTransform = left->GetComponent<eng::RectTransform>();
  storeScreen->_rightButtonRectTransform = right->GetComponent<eng::RectTransform>();
  // Gives both purchase buttons the same behaviour: a sprite of their own for on and a shared grey
  // one for off. The result is the MarketButton, through which StoreScreen reaches the plain
  // button.
  auto marketButton = [](eng::Button* b, const char* on) {
    auto* m = b->gameObject()->AddComponent<MarketButton>();
    m->_button = b;
    m->_onSprite = eng::SpriteLibrary::Instance().Get(on);
    m->_offSprite = eng::SpriteLibrary::Instance().Get("market/button_grey");
    return m;
  };
  storeScreen->_confirmOrderButton =
      marketButton(ui::Button(look["BottomPanel"], kConfirmButton), "market/button_green");
  storeScreen->_confirmBuyButton =
      marketButton(ui::Button(storeScreen->transform(), kBuyButton), "market/button_green");
  GameObject* notice = look["CartFullNotice"]->gameObject();
  auto* noti = notice->AddComponent<NotiCanvas>();
  // The group sits on the notice's root, so one alpha value fades the background and its text
  // together.
  noti->_canvasGroup = notice->AddComponent<eng::CanvasGroup>();
  noti->_rectTransform = look["CartFullNotice"];
  storeScreen->_cartFullNotiCanvas = noti;

  // The scanner lives in the world but shows its results on the store screen. The receipt and the
  // hint are children of that screen, so they disappear whenever it is hidden.
  scanner->_billGo = look["Receipt"]->gameObject();
  scanner->_billContainer = look["Lines"];
  ui::Column(look["Lines"], {.spacing = 6, .alignment = eng::TextAnchor::UpperCenter});
  scanner->_totalText = look.Get<eng::Text>("ReceiptTotal");
  scanner->_introGo = look["IntroHint"]->gameObject();

  auto* liveScreen = ui::Screen<LiveScreen>(root, {.name = "LiveScreen"});
  const ui::LiveOverlay overlay = ui::BuildLiveOverlay(liveScreen->transform(), live, comments);
  liveScreen->_avatarUpdater = overlay.avatar;
  liveScreen->_livestreamPanel = overlay.viewers;
  liveScreen->_commentHandler = overlay.feed;
  liveScreen->_chatInput = overlay.chat;
  liveScreen->_eatFastButton = overlay.eatFast;
  liveScreen->_container = liveScreen->transform();
  // Closes the link left open in BuildShow, now that the screen and its overlay are there.
  show->_liveScreen = liveScreen;

  MoneyManager* money = ui::BuildMoneyPanel(root);
  // The money panel hangs on the canvas beside the screens, not inside one, so hiding the store
  // screen does not hide it. StoreScreen only holds its rect transform.
  storeScreen->_moneyRectTransform = money->GetComponent<eng::RectTransform>();
  AudioAnchor::Place(canvas, {40, -230});
  QuitPopup* quit = QuitPopup::Build(root);
  NotEnoughMoneyPopup* notEnough = NotEnoughMoneyPopup::Build(root);
  CompletedPopup* completed = BuildCompletedPopup(root, live);
  GameObject* wayHome = WayHome(root);
  // The way-home panel is in neither list, so the UI manager does not handle it; the controller
  // holds it directly.
  uiManager->_arrScreens = {doorScreen, storeScreen, liveScreen};
  uiManager->_arrPopups = {quit, notEnough, completed};

  // Wiring: the store's input and its controller, last, once everything it sets up is there.
  GameObject* controllerGo = GameObject::Create("SupermarketController");
  // The object is switched off before any component is added, so that none of them starts while
  // its fields are still empty.
  controllerGo->SetActive(false);
  auto* input = controllerGo->AddComponent<InputHandler>();
  // The input moves the same row that the controller gets as its item container, so the products
  // travel with the drag. The limits apply to the row's local x and not to the finger.
  input->_target = store.row;
  input->_minX = kRowMinX;
  input->_maxX = kRowMaxX;
  auto* controller = controllerGo->AddComponent<SupermarketController>();
  controller->_asset = asset;
  controller->_inputHandler = input;
  controller->_itemContainer = store.row;
  controller->_storeGo = store.storeGo;
  controller->_basket = basket;
  controller->_orderingFood = BuildOrderingFoodTemplate();
  controller->adMachineButton = store.adMachine;
  controller->_scanMachine = scanner;
  controller->_door = doors;
  controller->_iceCreamShelf = store.freezer;
  controller->_livestreamController = show;
  controller->UiManager = uiManager;
  controller->_wayHomePanel = wayHome;
  // Must stay the last step: switching the object on lets the controller start, and by now every
  // field above has been set.
  controllerGo->SetActive(true);
}

}  // namespace GameScenes
