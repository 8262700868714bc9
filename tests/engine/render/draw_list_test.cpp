/*
 * Checks the order and content of the command list that Build returns for a scene. Sprites carry
 * their id in the red channel, so a test reads the result back as a list of ids in drawing order.
 * Sorting goes by layer, then by order within the layer, then by place in the scene, and a sorting
 * group takes part as a single entry. Commands from registered sources follow those of the world.
 * A layer must be added before a sprite is given its name, because an unknown name leaves the
 * sprite on its old layer.
 */
#include <fmt/format.h>

#include <cmath>

#include "render_fixture.h"

using namespace eng;

namespace {
// Renderers are told apart by the red channel of their colour: id / 100.
int IdOf(const DrawCommand& c) { return static_cast<int>(std::lround(c.color.r * 100)); }
std::vector<int> Ids(const std::vector<DrawCommand>& cmds) {
  std::vector<int> out;
  for (auto& c : cmds) out.push_back(IdOf(c));
  return out;
}

// Hands over its commands in the order of emit with the sort keys given there, so a test can set
// up ties and tell the results apart by id.
class FakeSource : public Component, public DrawSource {
  ENG_COMPONENT(FakeSource, "Tests.FakeSource")
 public:
  std::vector<std::pair<int64_t, int>> emit;  // sort key, id
  // Never unregisters: the draw list must drop it when it is destroyed.
  void OnEnable() override { DrawList::Get().Register(this); }
  void CollectDraws(std::vector<DrawCommand>& out) override {
    for (auto [key, id] : emit) {
      DrawCommand c;
      c.color = {id / 100.0f, 0, 0, 1};
      c.sortKey = key;
      out.push_back(c);
    }
  }
};

class ThrowingRenderer : public Renderer {
  ENG_COMPONENT(ThrowingRenderer, "Tests.ThrowingRenderer")
 public:
  void EmitDraws(const WorldView&, std::vector<DrawCommand>&) override {
    throw std::runtime_error("broken renderer");
  }
};
}  // namespace

struct DrawOrderTest : RenderFixture {
  SpriteRenderer* Add(int id, const char* layer, int order, Transform* parent = nullptr) {
    SpriteRenderer* r = AddSprite(fmt::format("r{}", id), {}, parent);
    r->color = {id / 100.0f, 0, 0, 1};
    r->set_sortingLayerName(layer);
    r->sortingOrder = order;
    return r;
  }
};

TEST_F(DrawOrderTest, LayersThenOrderThenSceneOrder) {
  SortingLayers::Add("Background");
  SortingLayers::Add("Front");
  Add(1, "Front", 0);
  Add(2, "Default", 5);
  Add(3, "Background", 10);
  Add(4, "Default", -1);
  Add(5, "Default", 5);  // ties with 2: scene order keeps 2 first
  Add(6, "Background", -3);
  // Default comes first, then the layers in the order they were added, so renderer 3 at order 10
  // still draws before renderer 1 at order 0.
  EXPECT_EQ(Ids(Build()), (std::vector<int>{4, 2, 5, 6, 3, 1}));
  EXPECT_EQ(SortingLayers::NameToID("Front"), 2);
  // Adding a known name again returns its existing ID.
  EXPECT_EQ(SortingLayers::Add("Front"), 2);
}

TEST_F(DrawOrderTest, UnknownLayerNameKeepsLayerAndWarns) {
  ScopedLogCapture log;
  SpriteRenderer* r = Add(1, "Default", 0);
  r->set_sortingLayerName("Nope");
  EXPECT_EQ(r->sortingLayerName(), "Default");
  EXPECT_TRUE(log.Contains("unknown sorting layer 'Nope'"));
}

TEST_F(DrawOrderTest, SortingGroupSortsItsChildrenAsOneUnit) {
  auto* groupObject = GameObject::Create("group");
  auto* group = groupObject->AddComponent<SortingGroup>();
  group->sortingOrder = 0;
  Add(1, "Default", 100, groupObject->transform());
  Add(2, "Default", -100, groupObject->transform());
  Add(3, "Default", 50);
  Add(4, "Default", -50);
  // The group sits at order 0 between -50 and 50; inside it its own orders apply.
  EXPECT_EQ(Ids(Build()), (std::vector<int>{4, 2, 1, 3}));

  // At 60 the group passes renderer 3 at 50 and takes both children along, even the one whose own
  // order is -100.
  group->sortingOrder = 60;
  EXPECT_EQ(Ids(Build()), (std::vector<int>{4, 3, 2, 1}));

  // A disabled group no longer groups.
  group->set_enabled(false);
  // Now the sprites' own orders compete directly: -100, -50, 50, 100.
  EXPECT_EQ(Ids(Build()), (std::vector<int>{2, 4, 3, 1}));
}

TEST_F(DrawOrderTest, NestedGroupsAndGroupLayers) {
  SortingLayers::Add("Top");
  auto* outer = GameObject::Create("outer");
  outer->AddComponent<SortingGroup>()->set_sortingLayerName("Top");
  auto* inner = GameObject::Create("inner", outer->transform());
  // Order -10 places the inner group among the outer group's content, after renderer 2 at -20.
  // Against renderers 3 and 4 only the outer group counts, so both children land between them.
  inner->AddComponent<SortingGroup>()->sortingOrder = -10;
  Add(1, "Default", 0, inner->transform());
  Add(2, "Default", -20, outer->transform());
  Add(3, "Top", 1000);  // same layer as the outer group, ordered after it
  Add(4, "Top", -1);
  EXPECT_EQ(Ids(Build()), (std::vector<int>{4, 2, 1, 3}));
}

TEST_F(DrawOrderTest, SkipsInactiveDisabledCulledAndMaskedOutLayers) {
  Add(1, "Default", 0);
  Add(2, "Default", 0)->set_enabled(false);
  Add(3, "Default", 0)->gameObject()->SetActive(false);
  Add(4, "Default", 0)->transform()->set_position({50, 0, 0});  // far off screen
  SpriteRenderer* layered = Add(5, "Default", 0);
  layered->gameObject()->set_layer(5);
  // Clears bit 5 alone, so the camera skips game object layer 5, which is separate from the
  // sorting layer.
  camera->cullingMask = ~(1u << 5);
  EXPECT_EQ(Ids(Build()), (std::vector<int>{1}));

  camera->set_enabled(false);
  EXPECT_TRUE(Build().empty()) << "no camera, no world";
}

TEST_F(DrawOrderTest, SourcesComeAfterTheWorldOrderedBySortKey) {
  Add(1, "Default", 1000);
  auto* src = GameObject::Create("canvas")->AddComponent<FakeSource>();
  // Given out of order and with a tie at base + 2: 11 must come first, and 10 must stay ahead of
  // 12 as emitted.
  src->emit = {{DrawList::kSourceSortBase + 2, 10},
               {DrawList::kSourceSortBase, 11},
               {DrawList::kSourceSortBase + 2, 12}};
  Add(2, "Default", -1000);
  auto cmds = Build();
  EXPECT_EQ(Ids(cmds), (std::vector<int>{2, 1, 11, 10, 12}));
  // Even the sprite at order 1000 gets a key below the sources' base.
  EXPECT_LT(cmds[1].sortKey, DrawList::kSourceSortBase);
  EXPECT_EQ(DrawList::Get().sourceCount(), 1u);

  // A source destroyed without unregistering is dropped, not called.
  src->emit.clear();
  Object::DestroyImmediate(src);
  EXPECT_EQ(DrawList::Get().sourceCount(), 0u);
  EXPECT_EQ(Ids(Build()), (std::vector<int>{2, 1}));
}

TEST_F(DrawOrderTest, ThrowingRendererIsLoggedAndOthersStillDraw) {
  ScopedLogCapture log;
  GameObject::Create("bad")->AddComponent<ThrowingRenderer>();
  Add(1, "Default", 0);
  EXPECT_EQ(Ids(Build()), (std::vector<int>{1}));
  EXPECT_TRUE(log.Contains("broken renderer"));
}
