// The bubble tea scene at its busiest: twelve pearls floating in the poured tea with the buoyancy
// on, a topping, the lid on and a straw in the cup, and the item strip shown. Measured: one
// headless frame (target: median at most 200 us), and the physics step of that scene against
// stepping the same bodies in a Box2D world of their own from the same state, with the same
// buoyancy applied to them before each step (target: within 1.05x). The summary lines print the
// median of the repetitions.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/effector2d.h"
#include "engine/physics/physics2d.h"
#include "engine/platform/prefs.h"
#include "game/cooking/bubbletea/bubble_tea_controller.h"
#include "game/cooking/bubbletea/screen_in_game.h"
#include "game/core/pool/pool_manager.h"
#include "game/scenes/game_scenes.h"
#include "sdk/sim_config.h"

namespace {

namespace fs = std::filesystem;
using namespace BubbleTeaGame;

constexpr int kPearls = 12;
constexpr int kStepsPerRun = 10;  // 0.2 s: short enough that nothing falls asleep
constexpr int kCupStep = 0, kPearlStep = 3, kToppingStep = 4, kLidStep = 5, kStrawStep = 7;

// One run of the game with the scene built up to its busiest and settled.
class BusyScene {
 public:
  BusyScene() {
    fs::create_directories(dir_);
    eng::PlayerPrefs::Open(dir_);
    sdk::SimConfig::ResetToDefaults();
    sdk::SimConfig::Current().appOpen.fill = false;
    engine_ = std::make_unique<eng::Engine>();
    engine_->app().persistentDataPath = dir_.string();
    engine_->app().deviceUniqueIdentifier = "bench-device";
    GameScenes::RegisterGameScenes(*engine_, SceneNames::BubbleTeaGame);
    engine_->scenes().LoadScene("BubbleTeaGame");
    Frames(30);
    Fill();
    Frames(180);  // everything has fallen into the cup
  }
  ~BusyScene() {
    engine_.reset();
    eng::PlayerPrefs::Close();
    fs::remove_all(dir_);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Step(1.0 / 60);
  }
  eng::Engine& engine() { return *engine_; }

 private:
  template <typename T>
  T* Spawn(int catalogue, const char* holder) {
    BubbleTeaController* c = BubbleTeaController::Instance();
    const auto* templ = c->Asset()->GetItemAsset(catalogue)->DataList[0]->Template.get();
    eng::Transform* parent = c->TeaCup()->transform()->Find(holder);
    eng::Transform* t = PoolManager::Instance()->SpawnObject(templ->transform(), {}, {}, parent);
    t->set_localPosition({});
    return t->GetComponent<T>();
  }
  void Fill() {
    BubbleTeaController* c = BubbleTeaController::Instance();
    BubbleTeaCup* drink = c->TeaCup();
    Cup* cup = drink->CurrentCup();
    cup->FillSecondStepTea(0);
    cup->UpdateSurfaceSecondStep(0);
    for (int i = 0; i < kPearls; ++i) {
      auto* pearl = Spawn<Bubble>(kPearlStep, "BubbleHolder");
      pearl->Setup(
          {-0.5f + static_cast<float>(i % 4) * 0.33f, 0.3f * static_cast<float>(i / 4), 0});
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

  fs::path dir_ = fs::temp_directory_path() / ("snack-tea-bench-" + std::to_string(::getpid()));
  std::unique_ptr<eng::Engine> engine_;
};

// A buoyancy area copied into the raw world: its sensor fixtures, its settings and its surface
// point in its body's frame.
struct RawBuoyancy {
  std::vector<b2Fixture*> zone;
  b2Body* body = nullptr;
  b2Vec2 surfacePoint;
  float density = 0, linearDrag = 0, angularDrag = 0;
};

struct RawWorld {
  std::unique_ptr<b2World> world;
  std::vector<RawBuoyancy> buoyancy;
};

// What the physics module does before each step for a buoyancy area, done straight on Box2D:
// every dynamic body touching the area is pushed up by how deep its bounding box lies below the
// surface and slowed by the drag terms.
void ApplyRawBuoyancy(b2World& world, const RawBuoyancy& area, std::vector<b2Body*>& done) {
  const float surface = b2Mul(area.body->GetTransform(), area.surfacePoint).y;
  const b2Vec2 g = world.GetGravity();
  done.clear();
  auto inZone = [&](const b2Fixture* f) {
    return std::find(area.zone.begin(), area.zone.end(), f) != area.zone.end();
  };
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
      b2MassData md;
      f->GetShape()->ComputeMass(&md, 1);
      areaSum += md.mass;
    }
    if (!(top > bottom)) continue;
    const float submerged = std::clamp((surface - bottom) / (top - bottom), 0.0f, 1.0f);
    if (submerged <= 0) continue;
    b->ApplyForceToCenter(-area.density * areaSum * submerged * g, true);
    b->ApplyForceToCenter(-area.linearDrag * submerged * b->GetMass() * b->GetLinearVelocity(),
                          true);
    b->ApplyTorque(-area.angularDrag * submerged * b->GetInertia() * b->GetAngularVelocity(), true);
  }
}

void StepRaw(RawWorld& raw, std::vector<b2Body*>& done) {
  for (const RawBuoyancy& area : raw.buoyancy) ApplyRawBuoyancy(*raw.world, area, done);
  raw.world->Step(0.02f, 8, 3);
}

// The scene's bodies and colliders, copied into a Box2D world of their own in their present
// poses and velocities, with the fixtures the physics module makes and its buoyancy areas.
RawWorld MirrorWorld() {
  RawWorld raw;
  raw.world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
  b2World* world = raw.world.get();
  std::map<const eng::Rigidbody2D*, b2Body*> bodies;
  eng::Engine& e = eng::Engine::Current();
  for (eng::Rigidbody2D* rb : e.FindObjectsOfType<eng::Rigidbody2D>()) {
    if (!rb->isActiveAndEnabled() || !rb->simulated()) continue;
    b2BodyDef d;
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
      b2BodyDef d;
      eng::Vector3 p = bodyT->position();
      d.position = {p.x, p.y};
      d.angle = bodyT->eulerAngles().z * eng::kDeg2Rad;
      body = world->CreateBody(&d);
    }
    eng::Vector3 s = bodyT->lossyScale();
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
    fd.filter.categoryBits = static_cast<uint16>(1u << layer);
    fd.filter.maskBits = 0;
    for (int other = 0; other < 16; ++other)
      if (!eng::Physics2D::GetIgnoreLayerCollision(layer, other))
        fd.filter.maskBits = static_cast<uint16>(fd.filter.maskBits | (1u << other));
    eng::BuoyancyEffector2D* effector = c->GetComponent<eng::BuoyancyEffector2D>();
    RawBuoyancy* area = nullptr;
    if (effector && effector->isActiveAndEnabled()) {
      raw.buoyancy.push_back({});
      area = &raw.buoyancy.back();
      area->body = body;
      eng::Vector3 p = effector->transform()->TransformPoint({0, effector->surfaceLevel, 0});
      area->surfacePoint = body->GetLocalPoint({p.x, p.y});
      area->density = effector->density;
      area->linearDrag = effector->linearDrag;
      area->angularDrag = effector->angularDrag;
    }
    for (const eng::ColliderShape& shape : shapes) {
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
      if (area) area->zone.push_back(made);
    }
  }
  for (auto [rb, body] : bodies)
    if (!rb->useAutoMass()) {
      b2MassData m;
      body->GetMassData(&m);
      m.mass = rb->mass();
      body->SetMassData(&m);
    }
  return raw;
}

void BM_BusyFrame(benchmark::State& state) {
  BusyScene scene;
  std::vector<double> us;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    scene.engine().Step(1.0 / 60);
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                     .count());
  }
  std::nth_element(us.begin(), us.begin() + static_cast<long>(us.size() / 2), us.end());
  state.counters["median_us"] = us.empty() ? 0 : us[us.size() / 2];
}

// CPU time of this thread, in microseconds: a busy machine's other work does not count.
double ThreadMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Side by side from the same state: each round copies the scene's bodies and its buoyancy area
// into a world of their own, steps that copy (the buoyancy applied before each step, as the
// module does), then steps the scene itself, as many times each, timing both by this thread's
// CPU time. Both do the same work.
void BM_BusyPhysicsAgainstRawWorld(benchmark::State& state) {
  BusyScene scene;
  auto& physics = eng::Physics2D::Get();
  double rawUs = 0, oursUs = 0;
  std::vector<b2Body*> done;
  for (auto _ : state) {
    state.PauseTiming();
    RawWorld raw = MirrorWorld();
    raw.world->Step(0.02f, 8, 3);  // finds the contacts the scene's world already holds
    state.ResumeTiming();
    double t0 = ThreadMicros();
    for (int i = 0; i < kStepsPerRun; ++i) StepRaw(raw, done);
    double t1 = ThreadMicros();
    for (int i = 0; i < kStepsPerRun; ++i) physics.OnPhase(eng::Phase::Physics);
    double t2 = ThreadMicros();
    rawUs += t1 - t0;
    oursUs += t2 - t1;
    state.PauseTiming();
    benchmark::DoNotOptimize(raw.world->GetContactCount());
    raw = {};
    state.ResumeTiming();
  }
  const double steps = static_cast<double>(state.iterations()) * kStepsPerRun;
  state.counters["raw_us_per_step"] = steps > 0 ? rawUs / steps : 0;
  state.counters["ours_us_per_step"] = steps > 0 ? oursUs / steps : 0;
  state.counters["ratio"] = rawUs > 0 ? oursUs / rawUs : 0;
}

BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_BusyPhysicsAgainstRawWorld)->Unit(benchmark::kMicrosecond)->Repetitions(5);

double Median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Prints the results, then the median over the repetitions of the frame's median and of the
// physics ratio, against their targets. Only the repetitions count, not the aggregate rows
// (whose counters are means, spreads and coefficients).
class TargetReporter : public benchmark::ConsoleReporter {
 public:
  std::vector<double> medians, ratios;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
      if (auto it = r.counters.find("median_us"); it != r.counters.end())
        medians.push_back(it->second);
      if (auto it = r.counters.find("ratio"); it != r.counters.end()) ratios.push_back(it->second);
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TargetReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (!reporter.medians.empty())
    std::printf(
        "busiest bubble tea frame: median %.1f us over %zu repetitions (target <= 200 us)\n",
        Median(reporter.medians), reporter.medians.size());
  if (!reporter.ratios.empty())
    std::printf(
        "scene physics step / raw b2World step, both with the buoyancy: median %.3fx over %zu "
        "repetitions (target <= 1.05x)\n",
        Median(reporter.ratios), reporter.ratios.size());
  benchmark::Shutdown();
  return 0;
}
