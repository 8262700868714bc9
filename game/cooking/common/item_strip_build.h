#pragma once
#include <string>

#include "engine/tween/animation_curve.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/cooking/common/base_item_panel.h"
#include "game/core/config/game_config.h"
#include "game/core/pool/pool_manager.h"

namespace BubbleTeaGame {

// The look of an item strip: where the scene puts it (its hidden place, right of the screen; it
// slides to x 0 when shown), its size, sprites and paging. Cells are unit = cell width + spacing
// apart.
struct ItemStripLook {
  std::string name = "ItemPanel";
  // Hidden to the right; its bottom clears a banner ad (50 dp) at the foot of the screen.
  eng::Vector2 pos{static_cast<float>(Games::GameConfig::PanelHidePosX), 160};
  eng::Vector2 size{1040, 300};
  eng::Vector2 anchor{0.5f, 0};  // bottom centre
  std::string background = "items/strip";
  eng::Vector2 viewportSize{880, 270};
  eng::Vector2 cellSize{200, 250};
  float spacing = 20;
  int itemsPerViewport = 4;
  float durationPerUnit = 0.08f;
  // Slow start, quick middle, soft landing.
  eng::AnimationCurve curve{{0, 0, 0, 0.5f}, {0.5f, 0.6f, 1.6f, 1.6f}, {1, 1, 0, 0}};
  eng::Vector2 arrowSize{70, 150};
  float arrowX = 490;
};

// The look of one cell: icon over a card, a selection frame and the lock badges with costs.
struct ItemCellLook {
  eng::Vector2 size{200, 250};
  std::string card = "items/cell";
  eng::Vector2 iconSize{170, 170};
  std::string selected = "items/cell_selected";
  std::string adsBadge = "items/badge_ad";
  std::string coinBadge = "items/badge_coin";
  std::string dayBadge = "items/badge_day";
  std::string levelBadge = "items/badge_level";
};

// The objects of a built strip, before a game's panel takes them.
struct ItemStripParts {
  eng::RectTransform* root = nullptr;  // held inactive until the panel is wired
  eng::CanvasGroup* group = nullptr;
  eng::RectTransform* content = nullptr;
  ArrowButtons* arrows = nullptr;
  ScrollRectToTargetHorizontal* scroller = nullptr;
  eng::GameObject* mask = nullptr;
  bool wasActive = true;
};

ItemStripParts BuildItemStripParts(eng::Transform* parent, const ItemStripLook& look);
void WireItemPanel(BaseItemPanel* panel, const ItemStripParts& parts);

// A strip under `parent` with a game's panel (a BaseItemPanel subclass) on it, wired before it
// wakes.
template <class Panel>
Panel* BuildItemStrip(eng::Transform* parent, const ItemStripLook& look = {}) {
  ItemStripParts parts = BuildItemStripParts(parent, look);
  auto* panel = parts.root->gameObject()->template AddComponent<Panel>();
  WireItemPanel(panel, parts);
  parts.root->gameObject()->SetActive(parts.wasActive);
  return panel;
}

// The template of a strip cell (an ItemUI with its widgets); lives as long as the engine.
eng::GameObject* BuildItemCellTemplate(const ItemCellLook& look = {});
// Puts a cell template into the pool table under `type` unless the table has one.
void EnsureCellPool(PoolType type, const ItemCellLook& look = {});

}  // namespace BubbleTeaGame
