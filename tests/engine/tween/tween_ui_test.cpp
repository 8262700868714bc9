/*
 * Runs tweens on UI elements and a sprite side by side, compares the driven values midway and at
 * the end, then checks tweens whose target is destroyed or null.
 */
#include <gtest/gtest.h>

#include "engine/tween/tween_ui.h"
#include "tween_fixture.h"

using namespace eng;

TEST_F(TweenTest, UiAndSpriteShortcutsDriveTheirComponents) {
  // Linear ease makes half the time give half the change, so at 0.5 s a width going from 100 to
  // 200 reads 150.
  Tweens::defaultEase = Ease::Linear;
  RectTransform* rt = UI::CreateElement("panel");
  rt->set_anchoredPosition({0, 0});
  rt->set_sizeDelta({100, 100});
  auto* group = rt->gameObject()->AddComponent<CanvasGroup>();
  auto* image = rt->gameObject()->AddComponent<Image>();
  image->fillAmount = 0;
  auto* text = UI::CreateElement("label", rt)->gameObject()->AddComponent<Text>();
  auto* sprite = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
  sprite->color = Color::black();

  DOAnchorPos(rt, {40, -20}, 1);
  DOSizeDelta(rt, {200, 50}, 1);
  DOFade(group, 0, 1);
  DOFillAmount(image, 1, 1);
  DOColor(image, Color{1, 0, 0, 1}, 1);
  DOFade(text, 0.5f, 1);
  DOColor(sprite, Color::white(), 1);
  // The one-second delay keeps this fade clear of the colour tween, whose target also has alpha 1.
  // At 1.5 s it is halfway, hence alpha 0.5.
  DOFade(sprite, 0, 1).SetDelay(1);
  Run(0.5);
  EXPECT_EQ(rt->anchoredPosition(), (Vector2{20, -10}));
  EXPECT_EQ(rt->sizeDelta(), (Vector2{150, 75}));
  EXPECT_FLOAT_EQ(group->alpha, 0.5f);
  EXPECT_FLOAT_EQ(image->fillAmount, 0.5f);
  EXPECT_EQ(image->color, (Color{1, 0.5f, 0.5f, 1}));
  EXPECT_FLOAT_EQ(text->color.a, 0.75f);
  EXPECT_FLOAT_EQ(sprite->color.g, 0.5f);
  Run(1);
  EXPECT_EQ(sprite->color, (Color{1, 1, 1, 0.5f})) << "the fade runs after the colour tween";
  Run(0.5);
  EXPECT_EQ(sprite->color.a, 0);
  EXPECT_EQ(group->alpha, 0);
  EXPECT_EQ(image->fillAmount, 1);
  EXPECT_EQ(text->color, (Color{1, 1, 1, 0.5f}));

  Tween gone = DOFade(text, 1, 1);
  Object::DestroyImmediate(text);
  EXPECT_FALSE(gone.IsActive());
  // The cast picks one DOFade overload; a bare nullptr would fit several pointer types.
  EXPECT_FALSE(DOFade(static_cast<Graphic*>(nullptr), 1, 1).IsActive());
}
