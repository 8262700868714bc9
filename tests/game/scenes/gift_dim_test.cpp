// The live show's gift popup dims everything of the show under it: after its dim the frame draws
// only the popup itself (and the ad views, which stand over every screen by design).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"
#include "game/core/ui/ui_manager.h"
#include "game/live/livestream/gift_popup.h"
#include "sdk/ad_views.h"
#include "tests/game/scenes/show_run.h"

namespace {

std::string PathOf(const eng::GameObject* go) {
  std::string path;
  for (const eng::Transform* t = go->transform(); t; t = t->parent())
    path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
  return path;
}

TEST_F(ShowRun, TheGiftPopupDimsTheWholeShowUnderIt) {
  PlayJelly();
  Click("StartLiveButton");
  Seconds(4);  // the streamer, the feed and the overlay are up
  ASSERT_EQ(Active(), "Livestream");
  auto* manager = engine->FindObjectOfType<UIManager>();
  ASSERT_NE(manager, nullptr);
  auto* gift = manager->ShowPopup<Livestream::GiftPopup>();
  ASSERT_NE(gift, nullptr);
  Seconds(4);  // past its pop-ins
  std::vector<eng::UISystem::Node> nodes;
  eng::UISystem::Get().CollectNodes(nodes);
  bool dimmed = false;
  for (const eng::UISystem::Node& n : nodes) {
    const eng::GameObject* go = n.graphic->gameObject();
    if (go == gift->gameObject()) {
      dimmed = true;
      continue;
    }
    if (!dimmed || n.alpha * n.graphic->color.a <= 0) continue;
    if (n.sortingOrder >= sdk::SimAdViews::kSortingOrder) continue;
    bool inPopup = false;
    for (const eng::Transform* t = go->transform(); t; t = t->parent())
      inPopup = inPopup || t == gift->transform();
    EXPECT_TRUE(inPopup) << PathOf(go) << " is drawn over the gift popup's dim";
  }
  EXPECT_TRUE(dimmed) << "the popup's dim is not drawn";
}

}  // namespace
