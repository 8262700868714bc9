#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/core/ui/ui_manager.h"
#include "game/scenes/game_scenes.h"
#include "tests/game/scenes/game_run.h"

namespace {

// Every popup a scene lists in its UI manager, opened in that scene as the game opens it, shows
// its own look: each button on a rectangle of its own, not empty and inside the screen, and a
// text that is not a button's label (its title). A popup whose look is left to a separate styling
// call that the scene forgot shows its buttons stacked on one default square and no text.
struct ScenePopups : GameRun, ::testing::WithParamInterface<std::string> {};

bool Under(const eng::Transform* t, const eng::Transform* root) {
  for (; t; t = t->parent())
    if (t == root) return true;
  return false;
}

std::string Describe(const eng::Rect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) +
         " x " + std::to_string(r.height) + ")";
}

// Popups whose title is a picture rather than a text: the type and the picture's path.
const std::pair<std::string_view, std::string_view> kPictureTitles[] = {
    {"PopupPizzaCompleted", "CompleteImage"}};

void ExpectPopupLook(PopupBase* popup) {
  const std::string name = popup->gameObject()->name();
  std::vector<eng::Button*> buttons = popup->gameObject()->GetComponentsInChildren<eng::Button>();
  std::vector<eng::Rect> rects;
  for (eng::Button* b : buttons) {
    auto* rt = b->GetComponent<eng::RectTransform>();
    ASSERT_NE(rt, nullptr);
    const eng::Rect r = rt->screenRect();
    const std::string what = name + "/" + b->gameObject()->name() + " " + Describe(r);
    EXPECT_GT(r.width, 1) << what;
    EXPECT_GT(r.height, 1) << what;
    EXPECT_GE(r.x, -1) << what;
    EXPECT_GE(r.y, -1) << what;
    EXPECT_LE(r.x + r.width, eng::kReferenceWidth + 1) << what;
    EXPECT_LE(r.y + r.height, eng::kReferenceHeight + 1) << what;
    for (const eng::Rect& other : rects) EXPECT_NE(r, other) << what << " shares its rectangle";
    rects.push_back(r);
  }
  // The title: a text outside the buttons (a notice's words come from whoever opens it), or the
  // picture of a popup titled by one.
  bool titled = false;
  for (eng::Text* text : popup->gameObject()->GetComponentsInChildren<eng::Text>()) {
    const eng::Rect r = text->rectTransform()->screenRect();
    if (!text->isActiveAndEnabled() || r.width < 1 || r.height < 1) continue;
    bool label = false;
    for (eng::Button* b : buttons) label = label || Under(text->transform(), b->transform());
    titled = titled || !label;
  }
  for (const auto& [popupType, picture] : kPictureTitles)
    if (popup->TypeName() == popupType) {
      eng::Transform* t = popup->transform()->Find(picture);
      titled = titled || (t && t->gameObject()->GetComponent<eng::Image>());
    }
  EXPECT_TRUE(titled) << name << " shows no text but its buttons' labels";
}

TEST_P(ScenePopups, EveryListedPopupDrawsItsWholeLook) {
  const std::string& scene = GetParam();
  // Through the loading screen, so the scene finds the kept-alive services of a real run.
  engine->scenes().LoadScene("Loading");
  Seconds(6);
  ASSERT_EQ(Active(), "Home");
  if (scene != "Home") {
    engine->scenes().LoadScene(scene);
    Seconds(1);
    ASSERT_EQ(Active(), scene);
  }
  auto* manager = engine->FindObjectOfType<UIManager>();
  if (!manager) GTEST_SKIP() << scene << " lists no popups";
  std::vector<PopupBase*> popups;
  for (const eng::Ref<PopupBase>& p : manager->_arrPopups)
    if (p) popups.push_back(p.get());
  for (PopupBase* popup : popups) {
    SCOPED_TRACE(scene + ": " + std::string(popup->TypeName()));
    manager->ShowPopupByKey(popup->TypeName());
    Seconds(5);  // past the popups' scale-in tweens
    ExpectPopupLook(popup);
    manager->HidePopupByKey(popup->TypeName());
    Seconds(0.5);
  }
}

std::vector<std::string> BuiltScenes() {
  std::vector<std::string> names;
  for (const GameScenes::SceneEntry& s : GameScenes::AllScenes())
    if (s.build && std::string(s.name) != "Loading") names.emplace_back(s.name);
  return names;
}

INSTANTIATE_TEST_SUITE_P(AllScenes, ScenePopups, ::testing::ValuesIn(BuiltScenes()),
                         [](const auto& info) { return info.param; });

}  // namespace
