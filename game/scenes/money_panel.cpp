/*
 * Builds a canvas's coin counter and the coin flight that ends at its icon. A look table lays out
 * the panel, the text and the flight's markers; the panel object then carries the CollectingCoin
 * that holds the markers and the MoneyManager that holds the flight, the text and the two canvas
 * components. The caller gets the manager back.
 */
#include "game/core/money/collecting_coin.h"
#include "game/core/money/money_manager.h"
#include "game/scenes/scene_builders.h"

namespace GameScenes::ui {

MoneyManager* BuildMoneyPanel(eng::Transform* canvas) {
  // The panel hangs from the top right corner; the coins fly from low on the left into the icon.
  const LookRow kMoneyLook[] = {
      {"",
       {.name = "MoneyPanel",
        .pos = {-40, -40},
        .size = {360, 110},
        .anchor = {1, 1},
        .sprite = "money/panel"}},
      {"MoneyPanel",
       {.name = "CoinIcon", .pos = {-125, 0}, .size = {80, 80}, .sprite = "money/coin"}},
      {"MoneyPanel",
       {.name = "MoneyText", .pos = {40, 0}, .size = {230, 90}},
       TextStyle{.text = "0",
                 .fontSize = 48,
                 .color = eng::Color::white(),
                 .bold = true,
                 .alignment = eng::TextAnchor::MiddleRight}},
      {"MoneyPanel", {.name = "Coins", .stretch = true}},
      {"Coins", {.name = "CoinSpawn", .pos = {-360, -820}, .size = {10, 10}}},
      {"Coins", {.name = "CoinTarget", .pos = {-125, 0}, .size = {10, 10}}},
  };
  const Look look = BuildLook(canvas, kMoneyLook);
  eng::GameObject* panel = look["MoneyPanel"]->gameObject();
  auto* group = panel->AddComponent<eng::CanvasGroup>();
  auto* flightCanvas = panel->AddComponent<eng::Canvas>();

  auto* flight = panel->AddComponent<JobGame::CollectingCoin>();
  flight->_coinParent = look["Coins"];
  flight->_spawnLocation = look["CoinSpawn"];
  // The target repeats the icon's position, (-125, 0), and Coins is stretched over the panel, so
  // both count from the same centre. Move icon and target together, or the coins land beside the
  // icon.
  flight->_endPosition = look["CoinTarget"];
  flight->_coinLabel = look["CoinIcon"];
  flight->_duration = 0.6f;
  flight->_minX = flight->_minY = -150;
  flight->_maxX = flight->_maxY = 150;

  auto* money = panel->AddComponent<MoneyManager>();
  money->_canvasGroup = group;
  money->_flightCanvas = flightCanvas;
  money->_moneyText = look.Get<eng::Text>("MoneyText");
  money->_collectingCoin = flight;
  return money;
}

}  // namespace GameScenes::ui
