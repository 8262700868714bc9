#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"

// While coins fly, the money panel's text draws above every other picture of the scene (only the
// kept-alive ad views may come later) and each coin is inside the screen.
inline void ExpectCoinFlightSeen(eng::Engine& engine) {
  eng::GameObject* panel = engine.FindGameObject("MoneyPanel");
  ASSERT_NE(panel, nullptr);
  auto under = [](const eng::GameObject* go, const eng::GameObject* top) {
    for (const eng::Transform* t = go->transform(); t; t = t->parent())
      if (t->gameObject() == top) return true;
    return false;
  };
  std::vector<eng::UISystem::Node> nodes;
  eng::UISystem::Get().CollectNodes(nodes);
  int text = -1, coins = 0;
  for (size_t i = 0; i < nodes.size(); ++i) {
    const eng::UISystem::Node& n = nodes[i];
    eng::GameObject* go = n.graphic->gameObject();
    if (n.alpha <= 0 || n.graphic->color.a <= 0) continue;
    if (under(go, panel)) {
      if (go->name() == "MoneyText") text = static_cast<int>(i);
      if (go->transform()->parent()->gameObject()->name() == "Coins") {
        ++coins;
        eng::Vector2 c = n.world.Apply(n.rect.center());
        EXPECT_TRUE(c.x >= 0 && c.x <= eng::kReferenceWidth && c.y >= 0 &&
                    c.y <= eng::kReferenceHeight)
            << "a coin at " << c.x << " " << c.y;
      }
      continue;
    }
    if (text >= 0 && go->scene() != &engine.keptAliveScene())
      ADD_FAILURE() << go->name() << " draws over the money panel";
  }
  EXPECT_GE(text, 0) << "the money text is not drawn";
  EXPECT_GT(coins, 0) << "no coin is drawn";
}
