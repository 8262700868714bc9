/*
 * Drives look-at turns, debug plane drawing, material and animator helpers, component copying and
 * type tests against a live engine. The fixture resets the service statics, adds a host object and
 * runs one frame before a test body starts. Tests then advance time by hand in steps of 1/60
 * second, because timed helpers started on the host progress only as frames are stepped, and
 * counting the steps pins down when a callback arrives. The copy tests also share a global list of
 * lifecycle calls, which has to be cleared before it is read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/anim/frame_animator.h"
#include "game/core/service_locator.h"
#include "game/framework/components.h"
#include "game/framework/extensions.h"
#include "game/framework/framework_utility.h"
#include "game/framework/stand_ins.h"
#include "game/framework/utilities/gizmos_drawer.h"
#include "game/framework/utilities/math_utils.h"

using namespace eng;
using namespace Framework;

namespace {

// Has no behaviour of its own; it is the component that timed helpers run on, so deactivating its
// object is what cuts them short.
struct Host : Component {
  ENG_COMPONENT(Host, "Tests.GapsHost")
};

// The engine is the first member, so it exists before the log capture and before SetUp creates an
// object, and it is destroyed last.
struct FrameworkGapsTest : ::testing::Test {
  Engine engine;
  ScopedLogCapture log;
  Host* host = nullptr;
  void SetUp() override {
    ServiceLocator::ResetStatics();
    host = GameObject::Create("host")->AddComponent<Host>();
    Frame();
  }
  // Thirty steps make half a second of unscaled time, which is the basis for the frame counts in
  // the tests below.
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Step(1.0 / 60);
  }
  // The parent is attached before the position is set, so p is a world position even under a moved
  // or turned parent.
  static Transform* At(const char* name, Vector2 p, Transform* parent = nullptr) {
    Transform* t = GameObject::Create(name, parent)->transform();
    t->set_position(p);
    return t;
  }
  // Signed angle from a to b in degrees, in [-180, 180].
  static float Diff(float a, float b) { return std::remainder(b - a, 360.0f); }
  // World angle from tf toward target.
  static float Bearing(const Transform* tf, const Transform* target) {
    // Depth is dropped before the subtraction, so only the angle in the x-y plane counts.
    Vector2 to = Vector2(target->position()) - Vector2(tf->position());
    return std::atan2(to.y, to.x) * kRad2Deg;
  }
};

}  // namespace

// Looking at a target

TEST_F(FrameworkGapsTest, SmoothLookAtTakesTheShortWayAndSettlesFacingTheTarget) {
  struct Case {
    float start, bearing, parentZ;
  };
  // Four cases cross the wrap or turn backwards: 350 to 10 must go forward 20 degrees, not back
  // 340, and -170 to 170 must go back 20. The last one turns the parent by 45 degrees, which would
  // show up if local and world angles were mixed.
  const Case cases[] = {{0, 90, 0},     {350, 10, 0}, {170, -170, 0},
                        {-170, 170, 0}, {30, -60, 0}, {10, 100, 45}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.start << " -> " << c.bearing << " under " << c.parentZ);
    Transform* parent = At("parent", {1, 2});
    parent->set_eulerAngles({0, 0, c.parentZ});
    Transform* tf = At("looker", {1, 2}, parent);
    tf->set_eulerAngles({0, 0, c.start});
    float rad = c.bearing * kDeg2Rad;
    Transform* target = At("target", {1 + 5 * std::cos(rad), 2 + 5 * std::sin(rad)});

    // No frame is stepped inside this loop, so each call uses the delta time left by SetUp's
    // frame: 6 * 1/60 = 0.1. For 0 to 90 the first call must therefore land on 9 degrees.
    float left = Diff(c.start, c.bearing);
    FrameWorkUtility::SmoothLookAt(tf, target, 6);  // a tenth of the angle at 60 frames a second
    EXPECT_NEAR(Diff(c.start, tf->eulerAngles().z), left * 0.1f, 0.01f);
    // Each call leaves nine tenths of the remaining angle, so after 200 more almost nothing is
    // left. The check inside the loop also rejects overshoot on the way, with a little slack for
    // float rounding.
    for (int i = 0; i < 200; ++i) {
      float before = std::fabs(Diff(tf->eulerAngles().z, c.bearing));
      FrameWorkUtility::SmoothLookAt(tf, target, 6);
      ASSERT_LE(std::fabs(Diff(tf->eulerAngles().z, c.bearing)), before + 1e-4f);
    }
    EXPECT_NEAR(Diff(tf->eulerAngles().z, Bearing(tf, target)), 0, 0.01f);
    Object::DestroyImmediate(parent->gameObject());
    Object::DestroyImmediate(target->gameObject());
  }
}

TEST_F(FrameworkGapsTest, SmoothLookAtLeavesTheRotationWhenTheTargetIsOnTopOfIt) {
  Transform* tf = At("looker", {3, 3});
  tf->set_eulerAngles({0, 0, 25});
  // With equal positions the direction is zero and has no angle. Taking atan2(0, 0) = 0 as the
  // goal would move the looker from 25 to 22.5 degrees, so the exact comparison shows that no turn
  // was made.
  FrameWorkUtility::SmoothLookAt(tf, At("target", {3, 3}), 6);
  EXPECT_EQ(tf->eulerAngles(), Vector3(0, 0, 25));
}

TEST_F(FrameworkGapsTest, SmoothLookAtInSecondsFollowsTheTargetAndCompletesTheFrameAfter) {
  Transform* tf = At("looker", {0, 0});
  Transform* target = At("target", {0, 4});
  bool done = false;
  // A damping of 100 would give a factor of 100/60, more than a whole turn in one step. The
  // duration of 0.5 seconds has to set the pace instead.
  FrameWorkUtility::SmoothLookAtInSeconds(host, tf, target, 100, 0.5f, [&] { done = true; });
  Frame(10);
  float z = tf->eulerAngles().z;
  EXPECT_GT(z, 0);
  EXPECT_LT(z, 90);               // still on its way; the unused damping must not snap it
  target->set_position({-4, 0});  // the turn heads for where the target is now
  // Starts at 10 to include the frames already run, and the cap of 60 ends the loop if the
  // callback never comes.
  int frames = 10;
  while (!done && frames < 60) {
    Frame();
    ++frames;
  }
  // t = 1/30 on the call and 1/30 more each frame: at 1 after 29 frames (30 with rounding), the
  // callback one frame later.
  EXPECT_GE(frames, 30);
  EXPECT_LE(frames, 31);
  // The target now lies at 180 degrees from the origin; the wrapped difference accepts 180 and
  // -180 alike.
  EXPECT_NEAR(Diff(tf->eulerAngles().z, 180), 0, 1e-4f);
}

TEST_F(FrameworkGapsTest, SmoothLookAtInSecondsEndsUnrunWhenTheHostGoesAway) {
  Transform* tf = At("looker", {0, 0});
  Transform* target = At("target", {0, 4});
  bool done = false;
  FrameWorkUtility::SmoothLookAtInSeconds(host, tf, target, 1, 0.2f, [&] { done = true; });
  // The whole turn takes about 12 frames, so the looker is stopped partway.
  Frame(3);
  host->gameObject()->SetActive(false);
  // Read after the host is switched off. The 30 frames that follow are more than the turn had
  // left, so a routine still running would change the angle or set the flag.
  float z = tf->eulerAngles().z;
  Frame(30);
  EXPECT_FALSE(done);
  EXPECT_EQ(tf->eulerAngles().z, z);
}

// Debug plane

TEST_F(FrameworkGapsTest, DrawPlaneOutlinesASquareInThePlaneAndItsNormal) {
  // Their lengths are 2, 3 and 3, which makes the expected sizes differ from a unit square. The
  // first two lie along an axis, where a cross product with that same axis would be zero.
  const Vector3 normals[] = {{0, 0, 2}, {0, 3, 0}, {1, 2, -2}};
  const Vector3 p{4, -1, 2};
  for (Vector3 n : normals) {
    SCOPED_TRACE(::testing::Message() << n.x << "," << n.y << "," << n.z);
    // The drawer's line list is shared and keeps growing, so the count below holds only if each
    // pass starts empty.
    GizmosDrawer::Clear();
    FrameWorkUtility::DrawPlane(n, p);
    const auto& lines = GizmosDrawer::Lines();
    ASSERT_EQ(lines.size(), 7u);
    float size = n.Magnitude();
    // The last line is left out because it is the normal, whose tip is not in the plane.
    for (size_t i = 0; i + 1 < lines.size(); ++i)
      for (Vector3 end : {lines[i].start, lines[i].end}) {
        Vector3 d = end - p;
        // Dividing the dot product by the normal's length gives the distance from the plane, so
        // one tolerance suits normals of different length.
        EXPECT_NEAR(MathUtils::Dot(d, n) / size, 0, 1e-4f);  // in the plane
        EXPECT_NEAR(d.Magnitude(), size, 1e-4f);             // a corner of the square
      }
    // Diagonals through the centre, then four equal sides.
    EXPECT_NEAR(Vector3::Distance(lines[0].start, lines[0].end), 2 * size, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(lines[1].start, lines[1].end), 2 * size, 1e-4f);
    // A square whose corners are s from the centre has sides of s times the root of 2, about 2.83
    // for s = 2.
    for (size_t i = 2; i < 6; ++i)
      EXPECT_NEAR(Vector3::Distance(lines[i].start, lines[i].end), size * std::sqrt(2.0f), 1e-4f);
    EXPECT_EQ(lines[6].start, p);
    EXPECT_NEAR(Vector3::Distance(lines[6].end, p + n), 0, 1e-4f);
  }
  GizmosDrawer::Clear();
  // A zero normal defines no plane, so nothing may be drawn, not even a line of no length.
  FrameWorkUtility::DrawPlane({}, p);
  EXPECT_TRUE(GizmosDrawer::Lines().empty());
}

// Material and mesh stand-ins

TEST_F(FrameworkGapsTest, ChangeMaterialReplacesOnlyThatSlot) {
  auto* slots = GameObject::Create("mesh")->AddComponent<MaterialSlots>();
  slots->materials = {"skin", "cloth", "eyes"};
  FrameWorkUtility::ChangeMaterial(slots, "gold", 1);
  EXPECT_EQ(slots->materials, (std::vector<std::string>{"skin", "gold", "eyes"}));
  // These are the indexes just outside the valid 0 to 2. The list is compared again after each
  // throw to show that a refused change leaves every slot as it was.
  for (int bad : {-1, 3}) {
    EXPECT_THROW(FrameWorkUtility::ChangeMaterial(slots, "x", bad), std::out_of_range);
    EXPECT_EQ(slots->materials, (std::vector<std::string>{"skin", "gold", "eyes"}));
  }

  auto* skinned = GameObject::Create("body")->AddComponent<SkinnedMeshStandIn>();
  FrameWorkUtility::ChangeMesh(skinned, "body_lod1");
  EXPECT_EQ(skinned->sharedMesh, "body_lod1");
}

TEST_F(FrameworkGapsTest, PropertyChangesTouchOnlyTheirOwnProperty) {
  auto* slots = GameObject::Create("mesh")->AddComponent<MaterialSlots>();
  // Set beforehand as a bystander: the colour calls below write "_Color" and must leave this entry
  // alone.
  slots->propertyBlock.colors["_EmissionColor"] = Color(0, 0, 1);
  Sprite picture;
  FrameWorkUtility::ChangeTextureProp(slots, &picture);
  FrameWorkUtility::ChangeColorProp(slots, Color(1, 0, 0));
  // The block hands back the very address it was given, not a copy of the sprite.
  EXPECT_EQ(slots->propertyBlock.textures.at("_MainTex"), &picture);
  EXPECT_EQ(slots->propertyBlock.colors.at("_Color"), Color(1, 0, 0));
  FrameWorkUtility::SetColor(slots, Color(0, 1, 0));
  EXPECT_EQ(slots->propertyBlock.colors.at("_Color"), Color(0, 1, 0));
  EXPECT_EQ(slots->propertyBlock.colors.at("_EmissionColor"), Color(0, 0, 1));
  // ChangeColorProp and SetColor write the same key, so the second overwrites the first and only
  // two entries exist.
  EXPECT_EQ(slots->propertyBlock.colors.size(), 2u);
  EXPECT_TRUE(slots->materials.empty());
}

TEST_F(FrameworkGapsTest, LerpColorOnMaterialSlotsEasesAndCompletesTheFrameAfter) {
  auto* slots = GameObject::Create("mesh")->AddComponent<MaterialSlots>();
  bool done = false;
  FrameWorkUtility::LerpColor(host, slots, Color(0, 0, 0), Color(1, 1, 1), 0.5f,
                              [&] { done = true; });
  Frame(14);  // t = 0.5 (the call itself took the first step): smoothstep is 0.5 too
  EXPECT_NEAR(slots->propertyBlock.colors.at("_Color").r, 0.5f, 0.01f);
  Frame(2);  // t = 0.5667: eased, not linear
  // The call plus 16 frames make 17 of 30 steps. Smoothstep 3t^2 - 2t^3 gives about 0.599 there,
  // while a linear blend would give 0.567, well outside the tolerance.
  EXPECT_NEAR(slots->propertyBlock.colors.at("_Color").r, 0.5996f, 0.002f);
  while (slots->propertyBlock.colors.at("_Color").g < 1 && !done) Frame();
  // The loop ended on the frame that reached the end colour; the callback must still be pending
  // then and arrive with the next one.
  EXPECT_FALSE(done);
  Frame();
  EXPECT_TRUE(done);
}

// Copying components

namespace {

// Entries are matched by address alone. Clearing the list at the start of a test matters because a
// later component may be given the address of one from an earlier test.
std::vector<std::pair<const Component*, std::string>> g_hooks;

// The fields mix a number, a string, a container and an object reference, so a copy that handles
// only plain values would be noticed. Each hook records itself with its own address, which tells a
// copy's calls from the source's.
struct Stats : Component {
  ENG_COMPONENT(Stats, "Tests.Stats")
 public:
  int hp = 10;
  std::string title = "rookie";
  std::vector<int> scores;
  Ref<GameObject> friendObject;
  void Awake() override { g_hooks.emplace_back(this, "Awake"); }
  void OnEnable() override { g_hooks.emplace_back(this, "OnEnable"); }
  void Start() override { g_hooks.emplace_back(this, "Start"); }
};

// Adds a field that a copy made as plain Stats would lose.
struct BossStats : Stats {
  ENG_COMPONENT(BossStats, "Tests.BossStats")
 public:
  float rage = 0;
};

// Keeps the recorded order, so comparing the result checks the sequence of hooks as well as their
// presence.
std::vector<std::string> HooksOf(const Component* c) {
  std::vector<std::string> out;
  for (auto& [who, hook] : g_hooks)
    if (who == c) out.push_back(hook);
  return out;
}

}  // namespace

TEST_F(FrameworkGapsTest, CopyComponentCopiesEveryFieldOfTheExactTypeIntoANewComponent) {
  g_hooks.clear();
  GameObject* buddy = GameObject::Create("buddy");
  auto* source = GameObject::Create("source")->AddComponent<BossStats>();
  source->set_name("boss stats");
  source->hp = 99;
  source->title = "boss";
  source->scores = {3, 1, 4};
  source->friendObject = buddy;
  source->rage = 0.75f;
  GameObject* destination = GameObject::Create("destination");

  // Through the base pointer the static type is Stats, so only the runtime type can lead the copy
  // to BossStats.
  const Stats* asBase = source;
  Stats* copy = ComponentExtension::CopyComponent(asBase, destination);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, source);
  EXPECT_EQ(copy->gameObject(), destination);
  EXPECT_EQ(destination->GetComponent<Stats>(), copy);
  auto* boss = dynamic_cast<BossStats*>(copy);
  ASSERT_NE(boss, nullptr);  // the exact type, not the static one
  EXPECT_EQ(boss->hp, 99);
  EXPECT_EQ(boss->title, "boss");
  EXPECT_EQ(boss->scores, (std::vector<int>{3, 1, 4}));
  EXPECT_EQ(boss->friendObject.get(), buddy);
  EXPECT_FLOAT_EQ(boss->rage, 0.75f);
  EXPECT_EQ(boss->name(), "");  // the name stays the copy's own

  boss->scores.push_back(1);
  // Had the two shared one vector, the push above would make this 4.
  EXPECT_EQ(source->scores.size(), 3u);  // a deep copy
  // The transform and the stats: copying must not add anything to the source object.
  EXPECT_EQ(source->gameObject()->components().size(), 2u);
}

TEST_F(FrameworkGapsTest, CopyComponentGivesTheCopyItsOwnLifecycle) {
  auto* source = GameObject::Create("source")->AddComponent<Stats>();
  // Lets the source get its Start before the list is cleared, so the last check of this test sees
  // only calls that copying caused.
  Frame();
  g_hooks.clear();

  // On an active object Awake and OnEnable run inside the call, while Start waits for the next
  // frame.
  Stats* live = ComponentExtension::CopyComponent(source, GameObject::Create("active"));
  EXPECT_EQ(HooksOf(live), (std::vector<std::string>{"Awake", "OnEnable"}));
  Frame();
  EXPECT_EQ(HooksOf(live), (std::vector<std::string>{"Awake", "OnEnable", "Start"}));

  GameObject* sleeping = GameObject::Create("inactive");
  sleeping->SetActive(false);
  // On an inactive object even Awake is held back, and the three hooks run in their usual order
  // once the object is switched on.
  Stats* idle = ComponentExtension::CopyComponent(source, sleeping);
  Frame();
  EXPECT_TRUE(HooksOf(idle).empty());
  sleeping->SetActive(true);
  Frame();
  EXPECT_EQ(HooksOf(idle), (std::vector<std::string>{"Awake", "OnEnable", "Start"}));

  // A second copy is a second component.
  Stats* again = ComponentExtension::CopyComponent(source, sleeping);
  EXPECT_NE(again, idle);
  EXPECT_EQ(sleeping->GetComponents<Stats>().size(), 2u);
  EXPECT_TRUE(HooksOf(source).empty());
}

TEST_F(FrameworkGapsTest, CopyComponentOfATransformReplacesTheDestinationsOwn) {
  Transform* source = At("source", {5, 6});
  source->set_localEulerAngles({0, 0, 30});
  source->set_localScale({2, 2, 1});
  GameObject* destination = GameObject::Create("destination");
  // Attached before the copy, so it shows whether children survive the change of their parent's
  // transform.
  Transform* child = At("child", {1, 1}, destination->transform());

  // A transform cannot be added beside an existing one, so this case differs from other
  // components: the values arrive, and the object still has exactly one transform.
  Transform* copy = ComponentExtension::CopyComponent(source, destination);
  EXPECT_EQ(destination->transform(), copy);
  EXPECT_EQ(copy->localPosition(), Vector3(5, 6, 0));
  EXPECT_EQ(copy->localEulerAngles(), Vector3(0, 0, 30));
  EXPECT_EQ(copy->localScale(), Vector3(2, 2, 1));
  EXPECT_EQ(child->parent(), copy);  // the hierarchy stays
  EXPECT_EQ(destination->GetComponents<Transform>().size(), 1u);
}

// Animator queries

namespace {
FrameState State(std::string name, std::vector<std::string> frames) {
  FrameState s;
  s.name = std::move(name);
  s.frames = std::move(frames);
  return s;
}
}  // namespace

TEST_F(FrameworkGapsTest, AnimatorExtensionFindsStatesIgnoringCaseAndKnowsItsParameters) {
  auto* animator = GameObject::Create("hero")->AddComponent<FrameAnimator>();
  animator->AddState(State("Idle", {"idle_0"}));
  animator->AddState(State("Walk", {"walk_0", "walk_1"}));
  // The trigger "jump" is never set. Being named in a transition is enough to make it a parameter,
  // while "wave" becomes one through SetTrigger.
  animator->AddTransition({"Idle", "jump", "Walk"});
  // The false and the 0 below are deliberate inputs: a parameter counts as present once set,
  // whatever its value.
  animator->SetBool("grounded", false);
  animator->SetFloat("speed", 0);
  animator->SetInt("count", 2);
  animator->SetTrigger("wave");

  using P = AnimatorParameterType;
  struct Case {
    const char* name;
    P type;
    bool has;
  };
  // Parameter names must match in case, unlike state names, and the type must match too: "speed"
  // exists as a float but not as an int.
  const Case cases[] = {{"grounded", P::Bool, true}, {"grounded", P::Float, false},
                        {"speed", P::Float, true},   {"speed", P::Int, false},
                        {"count", P::Int, true},     {"jump", P::Trigger, true},
                        {"wave", P::Trigger, true},  {"Grounded", P::Bool, false},
                        {"missing", P::Bool, false}, {"", P::Bool, false}};
  for (const Case& c : cases)
    EXPECT_EQ(AnimatorExtension::HasParameterOfType(animator, c.name, c.type), c.has)
        << c.name << " " << static_cast<int>(c.type);

  EXPECT_TRUE(AnimatorExtension::ContainsAnimation(animator, "idle"));
  EXPECT_TRUE(AnimatorExtension::ContainsAnimation(animator, "WALK"));
  EXPECT_FALSE(AnimatorExtension::ContainsAnimation(animator, "Run"));

  const FrameState* walk = nullptr;
  ASSERT_TRUE(AnimatorExtension::TryGetAnimation(animator, "wAlK", walk));
  ASSERT_NE(walk, nullptr);
  EXPECT_EQ(walk->name, "Walk");
  EXPECT_EQ(walk->frames.size(), 2u);
  EXPECT_TRUE(AnimatorExtension::ContainsAnimation(animator, walk));
  // A query by pointer goes by identity, so an equal copy of the state is not found.
  FrameState lookalike = *walk;
  EXPECT_FALSE(AnimatorExtension::ContainsAnimation(animator, &lookalike));
  // walk still points at a state here; a failed lookup has to overwrite it with null, not leave
  // the old result.
  EXPECT_FALSE(AnimatorExtension::TryGetAnimation(animator, "Run", walk));
  EXPECT_EQ(walk, nullptr);

  auto* other = GameObject::Create("villain")->AddComponent<FrameAnimator>();
  other->AddState(State("Walk", {"v_0"}));
  const FrameState* theirs = nullptr;
  ASSERT_TRUE(AnimatorExtension::TryGetAnimation(other, "walk", theirs));
  // Both animators have a state named Walk, but this one belongs to the other.
  EXPECT_FALSE(AnimatorExtension::ContainsAnimation(animator, theirs));
}

// Type tests

namespace gaps_types {

struct Saved {
  int coins = 0;
};
// Listing the field is what sets this type apart from Plain, which has the same shape but is not
// serializable.
ENG_RECORD_FIELDS(Saved, coins)

// A record that declares no saved field.
struct NothingSaved {};
// Conversions alone do not qualify a type: this one writes an empty object because it has no field
// to save.
[[maybe_unused]] ordered_json ToJson(const NothingSaved&) { return ordered_json::object(); }
[[maybe_unused]] void FromJson(const ordered_json&, NothingSaved&) {}

// Lists a saved field just as Saved does, but carries a type name starting with "System." and is
// expected to be refused.
struct PlatformOwn {
  static constexpr std::string_view kTypeName = "System.PlatformOwn";
  int value = 0;
};
ENG_RECORD_FIELDS(PlatformOwn, value)

struct Plain {
  int value = 0;
};
enum class Mood { Happy, Sad };

template <typename T>
struct Box {};
struct IntBox : Box<int> {};

}  // namespace gaps_types

TEST_F(FrameworkGapsTest, TypeExtensionsTellBasesAndRawTemplates) {
  using namespace gaps_types;
  static_assert(TypeExtensions::InheritsFrom<InternetChecker, Component>());
  static_assert(!TypeExtensions::InheritsFrom<Component, InternetChecker>());
  // A type counts as inheriting from itself, while int and long stay unrelated although they
  // convert.
  static_assert(TypeExtensions::InheritsFrom<int, int>());
  static_assert(!TypeExtensions::InheritsFrom<int, long>());
  static_assert(TypeExtensions::InheritsFrom<InternetChecker, MonoSingleton>());
  // The template is matched whatever its argument, both through a base class, as here, and for an
  // instance itself, as in the next check.
  static_assert(TypeExtensions::IsSubclassOfRawGeneric<IntBox, Box>());
  static_assert(TypeExtensions::IsSubclassOfRawGeneric<Box<float>, Box>());
  static_assert(!TypeExtensions::IsSubclassOfRawGeneric<Plain, Box>());
  static_assert(!TypeExtensions::IsSubclassOfRawGeneric<int, Box>());

  GameObject* go = GameObject::Create("typed");
  // Held as the root type, so the answers below must come from the runtime type.
  Object* asObject = go->AddComponent<SelectionBase>();
  EXPECT_TRUE(TypeExtensions::InheritsFrom<Component>(asObject));
  EXPECT_TRUE(TypeExtensions::InheritsFrom<SelectionBase>(asObject));
  EXPECT_FALSE(TypeExtensions::InheritsFrom<Transform>(asObject));
  EXPECT_FALSE(TypeExtensions::InheritsFrom<Component>(go));
}

TEST_F(FrameworkGapsTest, IsEngineSerializableAcceptsWhatTheEngineCanKeep) {
  using namespace gaps_types;
  EXPECT_TRUE(TypeExtensions::IsEngineSerializable<int>());
  EXPECT_TRUE(TypeExtensions::IsEngineSerializable<uint16_t>());
  EXPECT_TRUE(TypeExtensions::IsEngineSerializable<std::string>());
  EXPECT_TRUE(TypeExtensions::IsEngineSerializable<Vector3>());
  EXPECT_TRUE(TypeExtensions::IsEngineSerializable<Color>());
  EXPECT_TRUE(TypeExtensions::IsEngineSerializable<Mood>());
  EXPECT_TRUE(TypeExtensions::IsEngineSerializable<Saved>());
  EXPECT_TRUE(TypeExtensions::IsEngineSerializable<SelectionBase>());  // an engine object
  EXPECT_FALSE(TypeExtensions::IsEngineSerializable<Component>());     // abstract
  EXPECT_FALSE(TypeExtensions::IsEngineSerializable<NothingSaved>());  // no saved field
  EXPECT_FALSE(TypeExtensions::IsEngineSerializable<PlatformOwn>());
  EXPECT_FALSE(TypeExtensions::IsEngineSerializable<Plain>());
  // A container is refused even though int alone passes.
  EXPECT_FALSE(TypeExtensions::IsEngineSerializable<std::vector<int>>());
  EXPECT_FALSE(TypeExtensions::IsEngineSerializable<Vector2*>());
}
