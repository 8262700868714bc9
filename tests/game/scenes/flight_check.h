#pragma once
#include <gtest/gtest.h>

#include <string>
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

// The coin counter is seen: its text is drawn, no picture of the scene drawn after it overlaps
// its rectangle (only the kept-alive ad views may) and a tap at its centre reaches it. `when`
// names the moment in the failure.
inline void ExpectCounterSeen(eng::Engine& engine, const std::string& when) {
  eng::GameObject* panel = engine.FindGameObject("MoneyPanel");
  ASSERT_NE(panel, nullptr) << when;
  auto under = [](const eng::GameObject* go, const eng::GameObject* top) {
    for (const eng::Transform* t = go->transform(); t; t = t->parent())
      if (t->gameObject() == top) return true;
    return false;
  };
  auto* rect = dynamic_cast<eng::RectTransform*>(panel->transform());
  ASSERT_NE(rect, nullptr) << when;
  const eng::Rect area = rect->screenRect();
  std::vector<eng::UISystem::Node> nodes;
  eng::UISystem::Get().CollectNodes(nodes);
  bool text = false, after = false;
  for (const eng::UISystem::Node& n : nodes) {
    eng::GameObject* go = n.graphic->gameObject();
    if (n.alpha <= 0 || n.graphic->color.a <= 0) continue;
    if (under(go, panel)) {
      after = true;
      text = text || go->name() == "MoneyText";
      continue;
    }
    if (!after || go->scene() == &engine.keptAliveScene()) continue;
    const eng::Vector2 a = n.world.Apply({n.rect.x, n.rect.y});
    const eng::Vector2 b = n.world.Apply({n.rect.x + n.rect.width, n.rect.y + n.rect.height});
    if (std::max(a.x, b.x) > area.x && std::min(a.x, b.x) < area.x + area.width &&
        std::max(a.y, b.y) > area.y && std::min(a.y, b.y) < area.y + area.height)
      ADD_FAILURE() << when << ": " << go->name() << " draws over the coin counter";
  }
  EXPECT_TRUE(text) << when << ": the counter's text is not drawn";
  for (const eng::RaycastResult& hit : eng::UISystem::Get().RaycastAll(area.center())) {
    if (hit.gameObject->scene() == &engine.keptAliveScene()) continue;
    EXPECT_TRUE(under(hit.gameObject, panel))
        << when << ": " << hit.gameObject->name() << " covers the coin counter";
    break;
  }
}
