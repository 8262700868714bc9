/*
 * Brings the game's own scene to a full, settled cup and then copies its live physics into a
 * separate Box2D world, so both can be stepped from the same start. A BusyCup has to exist before
 * MirrorWorld is called, because the copy reads the current engine. The copy is a snapshot: from
 * then on RawWorld::Step moves it alone, pushing floating bodies from the contacts of the previous
 * step before advancing the world.
 */
#include "bench/support/bubble_tea_cup.h"

#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <limits>
#include <map>
#include <string>

#include "engine/core/scene.h"
#include "engine/physics/effector2d.h"
#include "engine/physics/physics2d.h"
#include "engine/platform/prefs.h"
#include "game/cooking/bubbletea/bubble_tea_controller.h"
#include "game/cooking/bubbletea/screen_in_game.h"
#include "game/core/pool/pool_manager.h"
#include "game/scenes/game_scenes.h"
#include "sdk/sim_config.h"

namespace bench {

namespace {

namespace fs = std::filesystem;
using namespace BubbleTeaGame;

constexpr int kPearls = 12;
// Each number selects the catalogue that Spawn or the item strip reads through GetItemAsset.
constexpr int kCupStep = 0, kPearlStep = 3, kToppingStep = 4, kLidStep = 5, kStrawStep = 7;

// Takes the first entry of a catalogue and lets the pool place a copy under the named holder of
// the cup. T has to be a component of that template, since callers use the result unchecked.
template <typename T>
T* Spawn(int catalogue, const char* holder) {
  BubbleTeaController* c = BubbleTeaController::Instance();
  const auto* templ = c->Asset()->GetItemAsset(catalogue)->DataList[0]->Template.get();
  eng::Transform* parent = c->TeaCup()->transform()->Find(holder);
  eng::Transform* t = PoolManager::Instance()->SpawnObject(templ->transform(), {}, {}, parent);
  t->set_localPosition({});
  return t->GetComponent<T>();
}

// Calls the drink's own methods instead of playing the steps, so the controller and its cup must
// already be live.
void Fill() {
  BubbleTeaController* c = BubbleTeaController::Instance();
  BubbleTeaCup* drink = c->TeaCup();
  Cup* cup = drink->CurrentCup();
  cup->FillSecondStepTea(0);
  cup->UpdateSurfaceSecondStep(0);
  for (int i = 0; i < kPearls; ++i) {
    auto* pearl = Spawn<Bubble>(kPearlStep, "BubbleHolder");
    // Lays the pearls out in rows of four: i = 0 starts at (-0.5, 0), i = 5 at (-0.17, 0.3) and i
    // = 11 at (0.49, 0.6).
    pearl->Setup({-0.5f + static_cast<float>(i % 4) * 0.33f, 0.3f * static_cast<float>(i / 4), 0});
    drink->AddBubble(pearl);
  }
  auto* topping = Spawn<Topping>(kToppingStep, "ToppingHolder");
  topping->Setup({});
  drink->SetTopping(topping);
  auto* lid = Spawn<Lid>(kLidStep, "LidHolder");
  lid->Setup({});
  drink->SetLid(lid);
  auto* straw = Spawn<Straw>(kStrawStep, "StrawHolder");
  straw->Setup({});
  drink->SetStraw(straw);
  ItemPanel* strip = c->UIManager()->GetScreen<BubbleTeaGame::ScreenInGame>()->ItemPanel();
  strip->CreateItemUIList(c->Asset()->GetItemAsset(kCupStep)->DataList);
  strip->OnShow();
}

// What the physics module does before each step for a buoyancy area, done straight on Box2D:
// every dynamic body touching the area is pushed up by how deep its bounding box lies below the
// surface and slowed by the drag terms.
void ApplyRawBuoyancy(b2World& world, const RawBuoyancy& area, std::vector<b2Body*>& done) {
  // The surface point is stored in the body's frame, so the level follows the body if it moves.
  // Only its height is used, which makes the surface horizontal.
  const float surface = b2Mul(area.body->GetTransform(), area.surfacePoint).y;
  const b2Vec2 g = world.GetGravity();
  done.clear();
  auto inZone = [&](const b2Fixture* f) {
    return std::find(area.zone.begin(), area.zone.end(), f) != area.zone.end();
  };
  // Box2D fills this list during a step, so a freshly mirrored world gets no buoyancy before its
  // first step.
  for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching()) continue;
    b2Fixture* other = nullptr;
    if (inZone(c->GetFixtureA()))
      other = c->GetFixtureB();
    else if (inZone(c->GetFixtureB()))
      other = c->GetFixtureA();
    if (!other || other->IsSensor()) continue;
    b2Body* b = other->GetBody();
    if (b->GetType() != b2_dynamicBody) continue;
    // A body can touch the area through several fixtures, but it must be pushed once per area.
    if (std::find(done.begin(), done.end(), b) != done.end()) continue;
    done.push_back(b);
    float bottom = std::numeric_limits<float>::max(), top = -bottom, areaSum = 0;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
      if (f->IsSensor()) continue;
      for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, b->GetTransform(), i);
        bottom = std::min(bottom, box.lowerBound.y);
        top = std::max(top, box.upperBound.y);
      }
      // With a density of 1 the computed mass equals the shape's area, whatever density the
      // fixture has.
      b2MassData md;
      f->GetShape()->ComputeMass(&md, 1);
      areaSum += md.mass;
    }
    // Also skips a body with only sensor fixtures, whose bounds keep their inverted starting
    // values.
    if (!(top > bottom)) continue;
    // With bottom 1, top 2 and surface 1.25 the share is 0.25; a surface above the top is clamped
    // to 1.
    const float submerged = std::clamp((surface - bottom) / (top - bottom), 0.0f, 1.0f);
    if (submerged <= 0) continue;
    // Negating gravity turns the weight of the displaced fluid into lift.
    b->ApplyForceToCenter(-area.density * areaSum * submerged * g, true);
    // Scaling by mass makes the slowing independent of it: drag 2 at half depth decelerates by 1
    // times the velocity per second.
    b->ApplyForceToCenter(-area.linearDrag * submerged * b->GetMass() * b->GetLinearVelocity(),
                          true);
    b->ApplyTorque(-area.angularDrag * submerged * b->GetInertia() * b->GetAngularVelocity(), true);
  }
}

}  // namespace

// The process id in the folder name keeps runs going at the same time apart.
BusyCup::BusyCup()
    : dir_(fs::temp_directory_path() / ("snack-tea-bench-" + std::to_string(::getpid()))) {
  fs::create_directories(dir_);
  eng::PlayerPrefs::Open(dir_);
  sdk::SimConfig::ResetToDefaults();
  // Has to follow the reset, which would otherwise undo it.
  sdk::SimConfig::Current().appOpen.fill = false;
  engine_ = std::make_unique<eng::Engine>();
  engine_->app().persistentDataPath = dir_.string();
  engine_->app().deviceUniqueIdentifier = "bench-device";
  GameScenes::RegisterGameScenes(*engine_, SceneNames::BubbleTeaGame);
  engine_->scenes().LoadScene("BubbleTeaGame");
  // Half a second of frames lets the scene start before Fill reaches for its controller.
  Frames(30);
  Fill();
  Frames(180);  // everything has fallen into the cup
}

// Undoes the setup in reverse: the engine goes while the preferences and the folder still exist.
BusyCup::~BusyCup() {
  engine_.reset();
  eng::PlayerPrefs::Close();
  fs::remove_all(dir_);
}

void BusyCup::Frames(int n) {
  for (int i = 0; i < n; ++i) engine_->Step(1.0 / 60);
}

// Forces must be applied first, because the world uses the accumulated forces in its step and then
// clears them.
void RawWorld::Step(float dt) {
  for (const RawBuoyancy& area : buoyancy) ApplyRawBuoyancy(*world, area, done);
  world->Step(dt, 8, 3);
}

// Works in three passes: bodies, then fixtures on them, then explicit masses. The body and fixture
// pointers stay valid when the result is returned, since the world itself lives on the heap.
RawWorld MirrorWorld() {
  RawWorld raw;
  raw.world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
  b2World* world = raw.world.get();
  std::map<const eng::Rigidbody2D*, b2Body*> bodies;
  eng::Engine& e = eng::Engine::Current();
  for (eng::Rigidbody2D* rb : e.FindObjectsOfType<eng::Rigidbody2D>()) {
    if (!rb->isActiveAndEnabled() || !rb->simulated()) continue;
    b2BodyDef d;
    // Every type other than Dynamic becomes static, so only dynamic bodies move in the copy.
    d.type = rb->bodyType() == eng::RigidbodyType2D::Dynamic ? b2_dynamicBody : b2_staticBody;
    d.position = {rb->position().x, rb->position().y};
    d.angle = rb->rotation() * eng::kDeg2Rad;
    d.linearVelocity = {rb->velocity().x, rb->velocity().y};
    d.angularVelocity = rb->angularVelocity() * eng::kDeg2Rad;
    d.gravityScale = rb->gravityScale();
    d.fixedRotation = eng::HasFlag(rb->constraints(), eng::RigidbodyConstraints2D::FreezeRotation);
    bodies[rb] = world->CreateBody(&d);
  }
  for (eng::Collider2D* c : e.FindObjectsOfType<eng::Collider2D>()) {
    if (!c->isActiveAndEnabled()) continue;
    eng::Rigidbody2D* rb = c->attachedRigidbody();
    b2Body* body = nullptr;
    const eng::Transform* bodyT = c->transform();
    if (rb && bodies.count(rb)) {
      body = bodies[rb];
      bodyT = rb->transform();
    } else {
      // A collider with no copied rigidbody gets a body of its own, static by Box2D's default.
      b2BodyDef d;
      eng::Vector3 p = bodyT->position();
      d.position = {p.x, p.y};
      d.angle = bodyT->eulerAngles().z * eng::kDeg2Rad;
      body = world->CreateBody(&d);
    }
    eng::Vector3 s = bodyT->lossyScale();
    // Box2D bodies have no scale, so the scale removed by worldToLocal is multiplied back in. For
    // a collider on the body's own transform at scale 2, a local 0.5 becomes 1.0.
    eng::Affine2 toBody = eng::Affine2{s.x, 0, 0, s.y, 0, 0} *
                          (bodyT->worldToLocal() * c->transform()->localToWorld());
    std::vector<eng::ColliderShape> shapes;
    c->BuildShapes(toBody, shapes);
    b2FixtureDef fd;
    fd.density = 1;
    fd.friction = 0.4f;
    fd.isSensor = c->isTrigger();
    // The scene's layer rules (the straw passes through pearls), as Box2D filter bits.
    const int layer = c->gameObject()->layer();
    // The filter has 16 bits, one per layer: layer 3 gets category 8, and its mask leaves out the
    // bit of each layer it ignores.
    fd.filter.categoryBits = static_cast<uint16>(1u << layer);
    fd.filter.maskBits = 0;
    for (int other = 0; other < 16; ++other)
      if (!eng::Physics2D::GetIgnoreLayerCollision(layer, other))
        fd.filter.maskBits = static_cast<uint16>(fd.filter.maskBits | (1u << other));
    eng::BuoyancyEffector2D* effector = c->GetComponent<eng::BuoyancyEffector2D>();
    RawBuoyancy* area = nullptr;
    if (effector && effector->isActiveAndEnabled()) {
      raw.buoyancy.push_back({});
      // Stays valid for this collider, because the next push_back comes only with a later one.
      area = &raw.buoyancy.back();
      area->body = body;
      eng::Vector3 p = effector->transform()->TransformPoint({0, effector->surfaceLevel, 0});
      area->surfacePoint = body->GetLocalPoint({p.x, p.y});
      area->density = effector->density;
      area->linearDrag = effector->linearDrag;
      area->angularDrag = effector->angularDrag;
    }
    for (const eng::ColliderShape& shape : shapes) {
      // Both shapes outlive the branches below because fd.shape points at one of them until
      // CreateFixture clones it.
      b2CircleShape circle;
      b2PolygonShape poly;
      if (shape.kind == eng::ColliderShape::Circle) {
        circle.m_p = {shape.center.x, shape.center.y};
        circle.m_radius = shape.radius;
        fd.shape = &circle;
      } else if (shape.kind == eng::ColliderShape::Polygon && shape.points.size() >= 3) {
        std::vector<b2Vec2> v;
        for (eng::Vector2 p : shape.points) v.push_back({p.x, p.y});
        poly.Set(v.data(), static_cast<int32>(v.size()));
        fd.shape = &poly;
      } else {
        continue;
      }
      b2Fixture* made = body->CreateFixture(&fd);
      // One collider can yield several fixtures, and each belongs to the zone.
      if (area) area->zone.push_back(made);
    }
  }
  // Runs last because each CreateFixture with a density recomputes the body's mass and would
  // overwrite the value set here.
  for (auto [rb, body] : bodies)
    if (!rb->useAutoMass()) {
      b2MassData m;
      body->GetMassData(&m);
      m.mass = rb->mass();
      body->SetMassData(&m);
    }
  return raw;
}

double ThreadMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  // Only differences between two readings are meaningful; 2 s and 500 ns give 2000000.5.
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

}  // namespace bench
