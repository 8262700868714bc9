// 200 boxes falling onto the ground and piling up: the physics module's step against stepping an
// equivalent Box2D world directly. The module's extra cost is syncing transforms both ways and
// looking for contact calls to make.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "engine/physics/physics2d.h"

namespace {

constexpr int kBodies = 200;
constexpr int kSteps = 300;
constexpr float kDt = 0.02f;
constexpr float kHalf = 0.25f;
constexpr float kFriction = 0.4f;

// Box centres in a loose grid, jittered the same way for both worlds.
std::vector<b2Vec2> Layout() {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> jitter(-0.1f, 0.1f);
  std::vector<b2Vec2> out;
  for (int i = 0; i < kBodies; ++i)
    out.push_back({-6 + 0.6f * static_cast<float>(i % 20) + jitter(rng),
                   2 + 0.7f * static_cast<float>(i / 20)});
  return out;
}

std::unique_ptr<b2World> RawWorld() {
  auto w = std::make_unique<b2World>(b2Vec2(0, -9.81f));
  b2BodyDef gd;
  b2Body* ground = w->CreateBody(&gd);
  // Every fixture as the module makes it (friction 0.4, density 1), so both worlds run the same
  // simulation, step for step.
  b2PolygonShape gs;
  gs.SetAsBox(15, 0.5f);
  b2FixtureDef gfd;
  gfd.shape = &gs;
  gfd.friction = kFriction;
  ground->CreateFixture(&gfd);
  b2PolygonShape box;
  box.SetAsBox(kHalf, kHalf);
  b2FixtureDef fd;
  fd.shape = &box;
  fd.density = 1;
  fd.friction = kFriction;
  for (b2Vec2 p : Layout()) {
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position = p;
    w->CreateBody(&bd)->CreateFixture(&fd);
  }
  return w;
}

void BuildScene() {
  using namespace eng;
  GameObject* ground = GameObject::Create("Ground");
  ground->AddComponent<BoxCollider2D>()->set_size({30, 1});
  for (b2Vec2 p : Layout()) {
    GameObject* go = GameObject::Create("Box");
    go->transform()->set_localPosition({p.x, p.y, 0});
    go->AddComponent<Rigidbody2D>();
    go->AddComponent<BoxCollider2D>()->set_size({2 * kHalf, 2 * kHalf});
  }
  Physics2D::OverlapPoint({0, -100});  // builds the bodies outside the timed part
}

// Both worlds side by side, built untimed, then stepped by turns, one step each (which goes first
// alternates), so load on the machine hits both alike. Every repetition prints its own ratio,
// the aggregates their mean and median. Target: at most 1.05.
void BM_Physics2DRatioToBox2D(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Clock::duration ours{}, theirs{};
  for (auto _ : state) {
    state.PauseTiming();
    auto world = RawWorld();
    auto engine = std::make_unique<eng::Engine>();
    engine->time().fixedDeltaTime = kDt;
    BuildScene();
    auto& physics = eng::Physics2D::Get();
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) {
      const bool rawFirst = i % 2 == 0;
      auto t0 = Clock::now();
      if (rawFirst)
        world->Step(kDt, 8, 3);
      else
        physics.OnPhase(eng::Phase::Physics);
      auto t1 = Clock::now();
      if (rawFirst)
        physics.OnPhase(eng::Phase::Physics);
      else
        world->Step(kDt, 8, 3);
      auto t2 = Clock::now();
      (rawFirst ? theirs : ours) += t1 - t0;
      (rawFirst ? ours : theirs) += t2 - t1;
    }
    state.PauseTiming();
    benchmark::DoNotOptimize(world->GetContactCount());
    world.reset();
    engine.reset();
    state.ResumeTiming();
  }
  const double steps = static_cast<double>(state.iterations()) * kSteps;
  const double oursUs = std::chrono::duration<double, std::micro>(ours).count() / steps;
  const double theirsUs = std::chrono::duration<double, std::micro>(theirs).count() / steps;
  state.counters["box2d_us_per_step"] = theirsUs;
  state.counters["ours_us_per_step"] = oursUs;
  state.counters["ratio"] = theirsUs > 0 ? oursUs / theirsUs : 0;
}
BENCHMARK(BM_Physics2DRatioToBox2D)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
