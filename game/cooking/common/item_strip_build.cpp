/*
 * Builds the widget trees of an item strip and its cells in code and connects them to the
 * components that drive them. A strip is made in a fixed order: BuildItemStripParts creates an
 * inactive root, the caller adds its panel, WireItemPanel fills the panel's references, and only
 * then is the root's active state restored. Cells come from a separate template that
 * EnsureCellPool registers once per pool type. Each builder first creates the visible objects and
 * then wires them.
 */
#include "game/cooking/common/item_strip_build.h"

#include "engine/ui/layout.h"
#include "engine/ui/widgets.h"
#include "uikit/ui_build.h"

namespace BubbleTeaGame {

namespace ui = GameScenes::ui;
using eng::Vector2;

namespace {

constexpr Vector2 kBadgeSize{170, 56};
constexpr Vector2 kBadgePos{0, 10};  // from the cell's bottom edge
const eng::Color kBadgeInk = eng::Color::white();

// One lock badge at the bottom of the cell, with its cost text when it has one.
eng::GameObject* Badge(eng::Transform* lock, const std::string& name, const std::string& sprite,
                       eng::Text** cost) {
  // All badges of a cell share this place, so they are told apart only by which one is active.
  // They take no raycasts, which leaves the press to the cell.
  eng::RectTransform* badge = ui::Rect(lock, {.name = name,
                                              .pos = kBadgePos,
                                              .size = kBadgeSize,
                                              .anchor = {0.5f, 0},
                                              .sprite = sprite,
                                              .raycast = false});
  // The text is a child of its badge and so shows and hides with it. A null cost means a badge
  // without text, as for ads.
  if (cost)
    *cost = ui::Label(badge, {.name = name + "Cost", .size = {150, 50}},
                      {.text = "0", .fontSize = 30, .color = kBadgeInk, .bold = true});
  return badge->gameObject();
}

}  // namespace

ItemStripParts BuildItemStripParts(eng::Transform* parent, const ItemStripLook& look) {
  // Look.
  eng::RectTransform* root = ui::Rect(parent, {.name = look.name,
                                               .pos = look.pos,
                                               .size = look.size,
                                               .anchor = look.anchor,
                                               .sprite = look.background});
  ItemStripParts parts;
  // Remembered before the root is switched off, so BuildItemStrip can restore the state the parts
  // were created with.
  parts.wasActive = root->gameObject()->activeSelf();
  // Components added to an inactive object do not wake yet. Without this, the panel and the
  // scroller would wake with their references still null.
  root->gameObject()->SetActive(false);
  eng::RectTransform* viewport =
      ui::Rect(root, {.name = "Viewport", .size = look.viewportSize, .color = eng::Color::clear()});
  // Anchored to the viewport's left middle with no width yet; the width depends on the number of
  // cells.
  eng::RectTransform* content =
      ui::Rect(viewport, {.name = "Content", .size = {0, look.cellSize.y}, .anchor = {0, 0.5f}});
  eng::Button* left = ui::Button(root, {.name = "ArrowLeft",
                                        .pos = {-look.arrowX, 0},
                                        .size = look.arrowSize,
                                        .sprite = "items/arrow_left"});
  eng::Button* right = ui::Button(root, {.name = "ArrowRight",
                                         .pos = {look.arrowX, 0},
                                         .size = look.arrowSize,
                                         .sprite = "items/arrow_right"});
  // Created after the viewport and the arrows, so it lies over the whole strip.
  eng::RectTransform* mask = ui::Full(root, "Mask");
  ui::AddImage(mask, "", eng::Color::clear());

  // Wiring.
  parts.root = root;
  parts.group = root->gameObject()->AddComponent<eng::CanvasGroup>();
  // Starts fully transparent; activating the root alone does not make the strip visible.
  parts.group->alpha = 0;
  parts.content = content;
  // The content is sized to unit x cells (LayOutCells): the centred row keeps half a spacing at
  // each end, so cell i sits at i x unit.
  ui::Row(content, {.spacing = look.spacing});
  auto* scroll = viewport->gameObject()->AddComponent<eng::ScrollRect>();
  scroll->content = content;
  scroll->horizontal = true;
  scroll->vertical = false;
  auto* scroller = root->gameObject()->AddComponent<ScrollRectToTargetHorizontal>();
  // With the default look a unit is 200 + 20 = 220, so the 880 wide viewport holds exactly 4
  // units, matching itemsPerViewport. Change these together, or a page step no longer equals what
  // is visible.
  scroller->unit = look.cellSize.x + look.spacing;
  scroller->durationPerUnit = look.durationPerUnit;
  scroller->curve = look.curve;
  scroller->itemsPerViewport = look.itemsPerViewport;
  scroller->scrollRect = scroll;
  scroller->content = content;
  parts.scroller = scroller;
  auto* arrows = root->gameObject()->AddComponent<ArrowButtons>();
  arrows->_btnLeft = left;
  arrows->_btnRight = right;
  parts.arrows = arrows;
  mask->gameObject()->SetActive(false);
  parts.mask = mask->gameObject();
  return parts;
}

// Call it while the panel's object is still inactive, so the panel finds its references when it
// wakes.
void WireItemPanel(BaseItemPanel* panel, const ItemStripParts& parts) {
  panel->_itemPanelRect = parts.root;
  panel->_canvasGroup = parts.group;
  panel->_contentParent = parts.content;
  panel->_arrowButtons = parts.arrows;
  panel->_scrollTarget = parts.scroller;
  panel->_mask = parts.mask;
}

eng::GameObject* BuildItemCellTemplate(const ItemCellLook& look) {
  // Look.
  eng::GameObject* go = eng::Engine::Current().CreateTemplate("ItemCell");
  auto* root = go->AddComponent<eng::RectTransform>();
  root->set_sizeDelta(look.size);
  ui::AddImage(root, look.card);
  // Only the icon sits under the scaler, so ItemUI::PlayAnimation squashes the icon while the
  // card, frame and badges keep their shape. StartClickEffect scales the icon itself, so the two
  // effects work on different transforms.
  eng::RectTransform* scaler = ui::Full(root, "Scaler");
  eng::RectTransform* icon =
      ui::Rect(scaler, {.name = "Icon", .pos = {0, 20}, .size = look.iconSize, .raycast = false});
  eng::Image* iconImage = ui::AddImage(icon, "", eng::Color::white(), false);
  // The frame and the lock follow the scaler as siblings, which draws them over the icon.
  eng::RectTransform* selected = ui::Full(root, "Selected");
  ui::AddImage(selected, look.selected, eng::Color::white(), false);
  eng::RectTransform* lock = ui::Full(root, "Lock");
  eng::Text *coinCost = nullptr, *dayCost = nullptr, *levelCost = nullptr;
  eng::GameObject* ads = Badge(lock, "AdsBadge", look.adsBadge, nullptr);
  eng::GameObject* coin = Badge(lock, "CoinBadge", look.coinBadge, &coinCost);
  eng::GameObject* day = Badge(lock, "DayBadge", look.dayBadge, &dayCost);
  eng::GameObject* level = Badge(lock, "LevelBadge", look.levelBadge, &levelCost);

  // Wiring.
  auto* button = go->AddComponent<eng::Button>();
  auto* cell = go->AddComponent<ItemUI>();
  cell->_button = button;
  cell->_icon = iconImage;
  cell->_selected = selected->gameObject();
  cell->_unlockTypeParent = lock->gameObject();
  cell->_adsIcon = ads;
  cell->_coinIcon = coin;
  cell->_dayIcon = day;
  cell->_levelIcon = level;
  cell->_scaler = scaler;
  cell->_txtCoinCost = coinCost;
  cell->_txtDayCost = dayCost;
  cell->_txtLevelCost = levelCost;
  // Matches a new ItemUI, which is unselected and Unlocked. The badges under the lock stay active
  // themselves until SetUnlockType picks one.
  selected->gameObject()->SetActive(false);
  lock->gameObject()->SetActive(false);
  return go;
}

void EnsureCellPool(PoolType type, const ItemCellLook& look) {
  PoolManager* pools = PoolManager::Instance();
  // The first look registered for a type wins: a later call with another look builds nothing and
  // leaves the existing template in use.
  if (pools->poolAsset.GetPoolElement(type)) return;
  pools->poolAsset.poolDataList.push_back({type, BuildItemCellTemplate(look)->transform()});
}

}  // namespace BubbleTeaGame
