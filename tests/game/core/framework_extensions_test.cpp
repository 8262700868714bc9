/*
 * Pins down the helper functions that game code calls on colours, transforms, strings, lists,
 * layer masks, UI rectangles, scroll views and cameras. Each test builds a few bare objects in the
 * fixture's engine, applies a helper and compares the outcome with values worked out by hand.
 * Tests that destroy children step the engine by one frame before looking at what is left. The
 * random seed is fixed for each test, so the checks on shuffling give the same result every time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/core/service_locator.h"
#include "game/framework/extensions.h"

using namespace eng;
using namespace Framework;
using M = EStringMatchType;

namespace {

// Has no behaviour. It stands for a component found by its registered type name, and for one
// passed through the chained helpers.
struct Marker : Component {
  ENG_COMPONENT(Marker, "Tests.ExtensionsMarker")
};

struct FrameworkExtensionsTest : ::testing::Test {
  Engine engine;
  ScopedLogCapture log;
  void SetUp() override {
    ServiceLocator::ResetStatics();
    // Makes RemoveRandom and Shuffle repeatable, so the tolerance on the shuffle counts cannot
    // fail by chance from one run to the next.
    Random::SetSeed(7);
  }
  void Frame() { engine.Step(1.0 / 60); }
  static Transform* Child(Transform* parent, const char* name) {
    return GameObject::Create(name, parent)->transform();
  }
  // Lists direct children in hierarchy order, so comparing the result checks both which children
  // are left and their order.
  static std::vector<std::string> Names(const Transform* t) {
    std::vector<std::string> out;
    for (Transform* c : t->children()) out.push_back(c->gameObject()->name());
    return out;
  }
};

}  // namespace

TEST_F(FrameworkExtensionsTest, SetAlphaChangesOnlyAlpha) {
  auto* sr = GameObject::Create("s")->AddComponent<SpriteRenderer>();
  sr->color = {1, 0, 0, 1};
  SpriteRendererExtension::SetAlpha(sr, 0.5f);
  EXPECT_EQ(sr->color, Color(1, 0, 0, 0.5f));

  auto* img = UI::CreateElement("i")->gameObject()->AddComponent<Image>();
  img->color = {0.2f, 0.4f, 0.6f, 1};
  ImageExtension::SetAlpha(img, 0);
  EXPECT_EQ(img->color, Color(0.2f, 0.4f, 0.6f, 0));
  EXPECT_EQ(ColorExtension::WithAlpha({1, 1, 1, 1}, 0.25f), Color(1, 1, 1, 0.25f));
  // Half of 255 is 127.5, which rounds to 128, or 80 in hexadecimal. The alpha of 0.3 does not
  // appear in the text.
  EXPECT_EQ(ColorExtension::ToHtmlStringRGB({1, 0.5f, 0, 0.3f}), "FF8000");
}

TEST_F(FrameworkExtensionsTest, DestroyAllChildrenSparesOnlyTheExceptions) {
  Transform* root = GameObject::Create("root")->transform();
  for (const char* n : {"Keep", "a", "b"}) Child(root, n);
  // Without exceptions nothing is spared, not even the child called "Keep".
  TranformExtension::DestroyAllChildren(root);
  Frame();
  EXPECT_EQ(root->childCount(), 0);

  for (const char* n : {"Keep", "a", "b"}) Child(root, n);
  Child(root, "typed")->gameObject()->AddComponent<Marker>();
  // Two separate exceptions: a child stays if it has the named component or if its name matches.
  // Here only the component saves one.
  TranformExtension::DestroyAllChildren(root, "Tests.ExtensionsMarker", "keep", M::Exactly);
  Frame();
  EXPECT_EQ(Names(root), std::vector<std::string>{"typed"});  // "Keep" differs in case

  Child(root, "Keep");
  // No type is given this time, so "typed" goes, while "Keep" now matches because case is ignored.
  TranformExtension::DestroyAllChildren(root, {}, "keep", M::Exactly_IgnoreCase);
  Frame();
  EXPECT_EQ(Names(root), std::vector<std::string>{"Keep"});
}

TEST_F(FrameworkExtensionsTest, DeepChildSearchesSkipTheParentAndDifferInOrder) {
  Transform* root = GameObject::Create("Item")->transform();
  // The branch is created before the shallow "Item", so a depth-first search goes down into it
  // first, while a breadth-first one finishes the top level. The root is called "Item" too, and
  // must not be returned.
  Transform* deepFirst = Child(Child(root, "branch"), "Item");
  Transform* shallow = Child(root, "Item");
  EXPECT_EQ(TranformExtension::FindDeepChildBFS(root, "Item"), shallow);
  EXPECT_EQ(TranformExtension::FindDeepChildDFS(root, "Item"), deepFirst);

  Transform* grandchild = Child(Child(root, "box"), "red_apple_01");
  EXPECT_EQ(TranformExtension::FindDeepChildDFS(root, "apple", M::Contains), grandchild);
  EXPECT_EQ(TranformExtension::FindDeepChildBFS(root, "APPLE", M::Contains_IgnoreCase), grandchild);
  // The same text that matched as a part finds nothing when the whole name has to be equal.
  EXPECT_EQ(TranformExtension::FindDeepChildDFS(root, "apple", M::Exactly), nullptr);
}

TEST_F(FrameworkExtensionsTest, AxisSettersAndAddersTouchOneComponent) {
  Transform* parent = GameObject::Create("p")->transform();
  parent->set_position({10, 0, 0});
  Transform* t = Child(parent, "c");
  t->set_localPosition({1, 2, 3});
  TranformExtension::SetPosX(t, 4);  // world
  // The parent stands at x = 10, so world x = 4 is local x = 4 - 10 = -6; y and z keep their
  // values.
  EXPECT_EQ(t->localPosition(), Vector3(-6, 2, 3));
  TranformExtension::AddLocalPosY(t, 5);
  TranformExtension::SetLocalScaleZ(t, 2);
  TranformExtension::AddLocalEulerAngleZ(t, 30);
  TranformExtension::AddLocalEulerAngleZ(t, 15);
  EXPECT_EQ(t->localPosition(), Vector3(-6, 7, 3));
  EXPECT_EQ(t->localScale(), Vector3(1, 1, 2));
  EXPECT_FLOAT_EQ(t->localEulerAngles().z, 45);

  Child(parent, "off")->gameObject()->SetActive(false);
  // The parent has two children, "c" and the inactive "off"; the flag says whether inactive ones
  // count.
  EXPECT_EQ(TranformExtension::GetChildCount(parent, true), 2);
  EXPECT_EQ(TranformExtension::GetChildCount(parent, false), 1);
}

TEST_F(FrameworkExtensionsTest, GameObjectHelpersChainAndReachChildren) {
  GameObject* go = GameObject::Create("go");
  auto* marker = go->AddComponent<Marker>();
  Child(go->transform(), "a");
  Transform* b = Child(go->transform(), "b");
  Child(b, "deep");
  // Each helper returns the component it was given, so calls can be nested. They act on the object
  // that owns the marker, as the next two checks show.
  EXPECT_EQ(GameObjectExtension::SetScale(GameObjectExtension::SetActive(marker, false), {2, 2, 2}),
            marker);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(go->transform()->localScale(), Vector3(2, 2, 2));

  GameObjectExtension::SetActiveChilds(go, false);
  EXPECT_FALSE(b->gameObject()->activeSelf());
  EXPECT_TRUE(b->GetChild(0)->gameObject()->activeSelf());  // direct children only

  // Unlike SetActiveChilds, this goes all the way down, so the grandchild changes as well.
  GameObjectExtension::SetLayerRecursively(go, 5);
  EXPECT_EQ(b->GetChild(0)->gameObject()->layer(), 5);
  EXPECT_FALSE(GameObjectExtension::IsPrefab(go));
  EXPECT_TRUE(GameObjectExtension::IsPrefab(engine.CreateTemplate("t")));
}

TEST_F(FrameworkExtensionsTest, StringMatching) {
  struct Case {
    const char* text;
    const char* other;
    M type;
    bool match;
  };
  // The second text is looked for inside the first, not the other way round: "Gold" does not
  // contain "GoldCoin".
  for (auto c :
       {Case{"Coin", "Coin", M::Exactly, true}, Case{"Coin", "coin", M::Exactly, false},
        Case{"Coin", "coin", M::Exactly_IgnoreCase, true},
        Case{"GoldCoin", "Coin", M::Contains, true}, Case{"GoldCoin", "coin", M::Contains, false},
        Case{"GoldCoin", "COIN", M::Contains_IgnoreCase, true},
        Case{"Gold", "GoldCoin", M::Contains_IgnoreCase, false}})
    EXPECT_EQ(StringExtension::IsMatchWith(c.text, c.other, c.type), c.match)
        << c.text << " / " << c.other << " / " << static_cast<int>(c.type);
}

TEST_F(FrameworkExtensionsTest, SplitCamelCaseAndCapitalize) {
  struct Case {
    const char* in;
    const char* out;
  };
  // A run of capitals stays one word, except that its last capital starts the next word when a
  // small letter follows: "HTTPServer" splits before the S.
  for (auto c : {Case{"playerHealth", "Player Health"}, Case{"a", "A"}, Case{"", ""},
                 Case{"HTTPServer", "HTTP Server"}, Case{"maxHP", "Max HP"}})
    EXPECT_EQ(StringExtension::SplitCamelCase(c.in), c.out) << c.in;
  EXPECT_EQ(StringExtension::CapitalizeFirstChar("coin"), "Coin");
  EXPECT_EQ(StringExtension::CapitalizeFirstChar("Coin"), "Coin");
  // An empty string has no first character and is an error here, whereas SplitCamelCase returns it
  // unchanged.
  EXPECT_THROW(StringExtension::CapitalizeFirstChar(""), std::invalid_argument);
}

TEST_F(FrameworkExtensionsTest, TryParseToFloatUsesTheInvariantFormat) {
  struct Case {
    const char* text;
    float value;
  };
  // Only a point is a decimal mark, so "2,5" fails instead of giving 2.5 or 25. A failure gives 0,
  // which a caller cannot tell from a real zero.
  for (auto c : {Case{"2,5", 0}, Case{"  2.5e1 ", 25}, Case{"-3.5", -3.5f}, Case{"+.5", 0.5f},
                 Case{"abc", 0}, Case{"1e", 0}, Case{"--1", 0}, Case{"", 0}})
    EXPECT_FLOAT_EQ(StringExtension::TryParseToFloat(c.text), c.value) << c.text;
}

TEST_F(FrameworkExtensionsTest, ListHelpers) {
  std::vector<int> empty;
  try {
    // Caught by hand instead of with EXPECT_THROW, because the message is checked too.
    IListExtension::RandomItem(empty);
    FAIL() << "no error";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Cannot select a random item from an empty list");
  }
  EXPECT_THROW(IListExtension::RemoveRandom(empty), std::out_of_range);
  // The element type is written out because it cannot be deduced from nullptr.
  EXPECT_TRUE(IListExtension::IsNullOrEmpty<int>(nullptr));
  EXPECT_TRUE(IListExtension::IsNullOrEmpty(empty));

  std::vector<int> list{1, 2, 3, 4, 5};
  EXPECT_TRUE(IListExtension::IsIndexOutOfList(list, 5));
  EXPECT_TRUE(IListExtension::IsIndexOutOfList(list, -1));
  EXPECT_FALSE(IListExtension::IsIndexOutOfList(list, 4));
  int removed = IListExtension::RemoveRandom(list);
  EXPECT_EQ(list.size(), 4u);
  // The five values are distinct, so a count of zero proves that the value returned is the one
  // taken out.
  EXPECT_EQ(std::count(list.begin(), list.end(), removed), 0);

  std::map<int, int> firstCounts;
  for (int i = 0; i < 3000; ++i) {
    std::vector<int> s{0, 1, 2};
    IListExtension::Shuffle(s);
    ASSERT_TRUE(std::is_permutation(s.begin(), s.end(), std::vector<int>{0, 1, 2}.begin()));
    ++firstCounts[s[0]];
  }
  // Each value should come first in about a third of 3000 shuffles. The standard deviation is near
  // 26, so 120 leaves ample room yet would show a clear bias.
  for (auto [v, n] : firstCounts) EXPECT_NEAR(n, 1000, 120) << v;

  std::map<std::string, int> prices{{"a", 1}, {"b", 2}, {"c", 1}};
  EXPECT_EQ(DictionaryExtension::GetKeysByValue(prices, 1), (std::vector<std::string>{"a", "c"}));
  // Starts with a value so that the failed lookup can be seen to clear it.
  std::string key = "x";
  EXPECT_FALSE(DictionaryExtension::TryGetKeyByValue(prices, 9, key));
  EXPECT_EQ(key, "");
  EXPECT_TRUE(DictionaryExtension::TryGetKeyByValue(prices, 2, key));
  EXPECT_EQ(key, "b");
}

TEST_F(FrameworkExtensionsTest, LayerMasksAgreeOnEveryLayerAndIgnoreUnknownOnes) {
  for (int layer = 0; layer < 32; ++layer) {
    // A layer's mask is the single bit at its number: layer 5 gives 32. All three helpers have to
    // agree on that for the full range of 0 to 31.
    uint32_t mask = LayerMaskHelper::LayerNumbersToMask({layer});
    EXPECT_TRUE(LayerMaskExtension::Contains(mask, layer)) << layer;
    EXPECT_EQ(LayerMaskExtension::MaskToNumbers(mask), std::vector<int>{layer});
    EXPECT_EQ(LayerMaskExtension::GetRaycastValue(static_cast<uint32_t>(layer)), mask);
  }
  // Bits 0, 5 and 31 are set, so both ends of the range are covered, including the top bit.
  uint32_t mixed = 0x80000021u;
  EXPECT_EQ(LayerMaskExtension::MaskToNumbers(mixed), (std::vector<int>{0, 5, 31}));
  EXPECT_FALSE(LayerMaskExtension::Contains(mixed, -1));
  EXPECT_FALSE(LayerMaskExtension::Contains(mixed, 32));
  EXPECT_EQ(LayerMaskExtension::GetRaycastValue(32), 0u);
  // The cast turns -1 into 4294967295. Shifting a 32-bit value by 32 or more is undefined in C++,
  // so such layers have to give 0 without a shift.
  EXPECT_EQ(LayerMaskExtension::GetRaycastValue(static_cast<uint32_t>(-1)), 0u);
  EXPECT_EQ(LayerMaskHelper::LayerNumbersToMask({-1, 40}), 0u);

  // "UI" is layer 5, and a name that no layer has adds no bit.
  EXPECT_EQ(LayerMaskHelper::NamesToMask({"UI", "NoSuchLayer"}), 1u << 5);
  uint32_t m = LayerMaskExtension::AddToMask(1u, {"UI"});
  EXPECT_EQ(LayerMaskExtension::MaskToString(m), "Default, UI");
  EXPECT_EQ(
      LayerMaskExtension::MaskToString(LayerMaskExtension::RemoveFromMask(m, {"Default"}), "|"),
      "UI");
  EXPECT_EQ(LayerMaskExtension::MaskToNames(1u << 30), std::vector<std::string>{});  // unnamed
  EXPECT_EQ(LayerMaskExtension::Inverse(0xFFFF0000u), 0x0000FFFFu);
}

TEST_F(FrameworkExtensionsTest, RectsIntersectWhenTheyTouch) {
  // The first rectangle ends at x = 1, where the second begins. A shared edge counts as an
  // intersection, while the gap of 0.01 further down does not.
  EXPECT_TRUE(RectExtension::Intersects({0, 0, 1, 1}, {1, 0, 1, 1}));
  EXPECT_TRUE(RectExtension::Intersects({0, 0, 2, 2}, {0.5f, 0.5f, 0.5f, 0.5f}));
  EXPECT_FALSE(RectExtension::Intersects({0, 0, 1, 1}, {1.01f, 0, 1, 1}));
  EXPECT_FALSE(RectExtension::Intersects({0, 0, 1, 1}, {0, -2, 1, 1}));
}

TEST_F(FrameworkExtensionsTest, RectTransformEdgesAndSizes) {
  RectTransform* parent = UI::CreateElement("parent");
  parent->set_sizeDelta({400, 300});
  RectTransform* rt = UI::CreateElement("rt", parent);
  // An odd scale to start from, since StretchFullParent must also put the scale back to one.
  rt->set_localScale({3, 3, 3});
  RectTransformExtension::StretchFullParent(rt);
  EXPECT_EQ(rt->rect().width, 400);
  EXPECT_EQ(rt->localScale(), Vector3::one());
  RectTransformExtension::SetLeft(rt, 10);
  RectTransformExtension::SetRight(rt, 20);
  RectTransformExtension::SetTop(rt, 30);
  RectTransformExtension::SetBottom(rt, 40);
  EXPECT_EQ(rt->offsetMin(), Vector2(10, 40));
  // Insets from the right and top are stored with the sign turned, as offsetMax is measured from
  // the upper right corner. The width that remains is 400 - 10 - 20 = 370.
  EXPECT_EQ(rt->offsetMax(), Vector2(-20, -30));
  EXPECT_EQ(rt->rect().width, 370);

  // The last argument is height divided by width, so a height of 100 gives a width of 100 / 0.5 =
  // 200.
  RectTransformExtension::SetSizeByHeight(parent, 100, 0.5f);
  EXPECT_EQ(parent->sizeDelta(), Vector2(200, 100));

  Sprite wide;
  wide.size = {200, 100};
  auto* img = UI::CreateElement("img")->gameObject()->AddComponent<Image>();
  img->rectTransform()->set_sizeDelta({7, 7});
  ImageExtension::SetSizeByWidth(img, 50);
  EXPECT_EQ(img->rectTransform()->sizeDelta(), Vector2(7, 7));  // no sprite, no change
  img->set_sprite(&wide);
  ImageExtension::SetSizeByWidth(img, 50);
  // The sprite is 200 by 100, so its height is half its width: 50 gives 25. Setting the height to
  // 50 below gives a width of 100.
  EXPECT_EQ(img->rectTransform()->sizeDelta(), Vector2(50, 25));
  ImageExtension::SetSizeByHeight(img, 50);
  EXPECT_EQ(img->rectTransform()->sizeDelta(), Vector2(100, 50));
}

TEST_F(FrameworkExtensionsTest, ScrollFocusCentresAPointOnScrollableAxesOnly) {
  RectTransform* view = UI::CreateElement("view");
  view->set_sizeDelta({500, 500});
  RectTransform* content = UI::CreateElement("content", view);
  // Twice as wide as the view but equally high, so there is room to scroll along x only.
  content->set_sizeDelta({1000, 500});
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->content = content;
  scroll->viewport = view;
  Vector2 before = scroll->normalizedPosition();

  Vector2 p = ScrollRectExtension::CalculateFocusedScrollPosition(scroll, Vector2{500, 100});
  EXPECT_FLOAT_EQ(p.x, 0.5f);      // (500 - 250) / (1000 - 500)
  EXPECT_FLOAT_EQ(p.y, before.y);  // not larger than the view: kept
  // (900 - 250) / 500 would be 1.3. The result is limited to 1, so the view stops at the content's
  // edge.
  EXPECT_FLOAT_EQ(ScrollRectExtension::CalculateFocusedScrollPosition(scroll, Vector2{900, 0}).x,
                  1);
}

TEST_F(FrameworkExtensionsTest, FitCameraAndVisibility) {
  GameObject* camGo = GameObject::Create("cam");
  camGo->transform()->set_position({0, 0, -10});
  auto* cam = camGo->AddComponent<Camera>();
  cam->orthographicSize = 5;
  Sprite square;  // 100 px at 100 px per unit: one unit
  auto* sr = GameObject::Create("bg")->AddComponent<SpriteRenderer>();
  sr->set_sprite(&square);
  SpriteRendererExtension::FitCamera(sr, cam);
  // An orthographic size of 5 is half the view's height, so the view is 10 units high and 10 /
  // 1920 * 1080 = 5.625 wide. The sprite is one unit, so its scale equals those sizes.
  EXPECT_NEAR(sr->transform()->localScale().x, 10.0f / 1920 * 1080, 1e-4f);
  EXPECT_FLOAT_EQ(sr->transform()->localScale().y, 10);

  EXPECT_TRUE(RendererExtension::IsVisibleFromCamera(sr, cam));
  sr->transform()->set_localScale(Vector3::one());
  // The limit is 2.8125 + 0.5 = 3.3125: at 3.4 the sprite is just outside, at 3.3 a thin strip of
  // it still shows.
  sr->transform()->set_position({3.4f, 0, 0});  // half the view is 2.8125 wide, plus half a unit
  EXPECT_FALSE(RendererExtension::IsVisibleFromCamera(sr, cam));
  sr->transform()->set_position({3.3f, 0, 0});
  EXPECT_TRUE(RendererExtension::IsVisibleFromCamera(sr, cam));
}

TEST_F(FrameworkExtensionsTest, VectorAnglesAndRotation) {
  // Positive angles turn clockwise: a quarter turn takes +x to -y, and in the next case +y to +x
  // with z left alone.
  Vector2 r = VectorExtension::Rotate(Vector2{1, 0}, 90);
  EXPECT_NEAR(r.x, 0, 1e-6f);
  EXPECT_NEAR(r.y, -1, 1e-6f);
  Vector3 r3 = VectorExtension::Rotate(Vector3{0, 1, 7}, 90);
  EXPECT_NEAR(r3.x, 1, 1e-6f);
  EXPECT_NEAR(r3.y, 0, 1e-6f);
  EXPECT_EQ(r3.z, 7);
  // With two points, the angle is that of the line from the first to the second: (1, 3) - (1, 1) =
  // (0, 2), which points straight up.
  EXPECT_FLOAT_EQ(VectorExtension::GetAngleInDegree(Vector2{1, 1}, Vector2{1, 3}), 90);
  EXPECT_FLOAT_EQ(VectorExtension::GetAngleInDegree(Vector2{-1, 0}), 180);
  // The date stays, the hour and minute are replaced and the seconds drop to zero: 13:05:09
  // becomes 08:30:00.
  EXPECT_EQ(DateTimeExtension::ChangeTime({2026, 3, 7, 13, 5, 9}, 8, 30),
            (LocalDateTime{2026, 3, 7, 8, 30, 0}));
}
