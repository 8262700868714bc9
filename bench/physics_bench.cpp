// 200 boxes falling onto the ground and piling up: the physics module's step against stepping an
// equivalent Box2D world directly. The module's extra cost is syncing transforms both ways and
// making contact calls.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/physics2d.h"

namespace {

constexpr int kBodies = 200;
constexpr int kSteps = 300;
constexpr float kDt = 0.02f;
constexpr float kHalf = 0.25f;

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
  b2PolygonShape gs;
  gs.SetAsBox(15, 0.5f);
  ground->CreateFixture(&gs, 0);
  b2PolygonShape box;
  box.SetAsBox(kHalf, kHalf);
  b2FixtureDef fd;
  fd.shape = &box;
  fd.density = 1;
  fd.friction = 0.4f;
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

void BM_RawWorld(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto world = RawWorld();
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) world->Step(kDt, 8, 3);
    state.PauseTiming();
    benchmark::DoNotOptimize(world->GetContactCount());
    world.reset();
    state.ResumeTiming();
  }
  state.counters["us_per_step"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kSteps,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

void BM_Physics2D(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<eng::Engine>();
    engine->time().fixedDeltaTime = kDt;
    BuildScene();
    auto& physics = eng::Physics2D::Get();
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) physics.OnPhase(eng::Phase::Physics);
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["us_per_step"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kSteps,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

BENCHMARK(BM_RawWorld)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Physics2D)->Unit(benchmark::kMillisecond);

// Prints the results, then the module's time over the raw world's.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> times;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) times[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto raw = reporter.times.find("BM_RawWorld"), ours = reporter.times.find("BM_Physics2D");
  if (raw != reporter.times.end() && ours != reporter.times.end() && raw->second > 0)
    std::printf("Physics2D step / raw b2World step: %.2fx (target <= 1.20x)\n",
                ours->second / raw->second);
  benchmark::Shutdown();
  return 0;
}
