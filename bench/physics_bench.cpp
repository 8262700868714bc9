// The physics module's step against raw Box2D doing the same work, in three cases:
//   root:   200 boxes falling onto the ground and piling up, every object at the scene's root;
//   parent: the same boxes and ground under a tray that code moves every step (Box2D moves each
//           body with it, as the module does for bodies whose parent moved);
//   cup:    the bubble tea cup at its busiest, its pearls floating under the buoyancy area (Box2D
//           applying the same buoyancy before each step).
// Both worlds are timed by this thread's CPU time. Every repetition prints its ratio, the
// aggregate rows their medians, and the last lines the median ratio of each case. Target: at most
// 1.05x in each case.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/support/bubble_tea_cup.h"
#include "engine/physics/physics2d.h"

namespace {

constexpr int kBodies = 200;
constexpr int kSteps = 300;
constexpr float kDt = 0.02f;
constexpr float kHalf = 0.25f;
constexpr float kFriction = 0.4f;
constexpr int kCupStepsPerRun = 10;  // 0.2 s: short enough that nothing in the cup falls asleep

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

// Where the tray stands at a step: it sways left and right by a few centimetres.
float TrayX(int step) { return 0.05f * std::sin(0.1f * static_cast<float>(step)); }

struct Raw {
  std::unique_ptr<b2World> world;
  std::vector<b2Body*> bodies;  // the ground first
};

Raw RawPile() {
  Raw raw{std::make_unique<b2World>(b2Vec2(0, -9.81f)), {}};
  b2BodyDef gd;
  b2Body* ground = raw.world->CreateBody(&gd);
  // Every fixture as the module makes it (friction 0.4, density 1), so both worlds run the same
  // simulation, step for step.
  b2PolygonShape gs;
  gs.SetAsBox(15, 0.5f);
  b2FixtureDef gfd;
  gfd.shape = &gs;
  gfd.friction = kFriction;
  ground->CreateFixture(&gfd);
  raw.bodies.push_back(ground);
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
    b2Body* b = raw.world->CreateBody(&bd);
    b->CreateFixture(&fd);
    raw.bodies.push_back(b);
  }
  return raw;
}

// The pile in the scene, at the root or under a tray; returns the tray (null at the root).
eng::Transform* ScenePile(bool underTray) {
  using namespace eng;
  Transform* tray = underTray ? GameObject::Create("Tray")->transform() : nullptr;
  GameObject* ground = GameObject::Create("Ground", tray);
  ground->AddComponent<BoxCollider2D>()->set_size({30, 1});
  for (b2Vec2 p : Layout()) {
    GameObject* go = GameObject::Create("Box", tray);
    go->transform()->set_localPosition({p.x, p.y, 0});
    go->AddComponent<Rigidbody2D>();
    go->AddComponent<BoxCollider2D>()->set_size({2 * kHalf, 2 * kHalf});
  }
  Physics2D::OverlapPoint({0, -100});  // builds the bodies outside the timed part
  return tray;
}

// Moves every body of the raw world by the tray's step, as the module moves the bodies under it.
void MoveRawWithTray(Raw& raw, float dx) {
  for (b2Body* b : raw.bodies) {
    b->SetTransform(b->GetPosition() + b2Vec2(dx, 0), b->GetAngle());
    if (b->GetType() != b2_staticBody) b->SetAwake(true);
  }
}

// Both worlds side by side, built untimed, then stepped by turns, one step each (which goes first
// alternates), so load on the machine hits both alike.
void PileRatio(benchmark::State& state, bool underTray) {
  double ours = 0, theirs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Raw raw = RawPile();
    auto engine = std::make_unique<eng::Engine>();
    engine->time().fixedDeltaTime = kDt;
    eng::Transform* tray = ScenePile(underTray);
    auto& physics = eng::Physics2D::Get();
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) {
      auto stepOurs = [&] {
        double t0 = bench::ThreadMicros();
        if (tray) tray->set_localPosition({TrayX(i + 1), 0, 0});
        physics.OnPhase(eng::Phase::Physics);
        ours += bench::ThreadMicros() - t0;
      };
      auto stepTheirs = [&] {
        double t0 = bench::ThreadMicros();
        if (tray) MoveRawWithTray(raw, TrayX(i + 1) - TrayX(i));
        raw.world->Step(kDt, 8, 3);
        theirs += bench::ThreadMicros() - t0;
      };
      if (i % 2 == 0) {
        stepTheirs();
        stepOurs();
      } else {
        stepOurs();
        stepTheirs();
      }
    }
    state.PauseTiming();
    benchmark::DoNotOptimize(raw.world->GetContactCount());
    raw = {};
    engine.reset();
    state.ResumeTiming();
  }
  const double steps = static_cast<double>(state.iterations()) * kSteps;
  state.counters["box2d_us_per_step"] = theirs / steps;
  state.counters["ours_us_per_step"] = ours / steps;
  state.counters["ratio"] = theirs > 0 ? ours / theirs : 0;
}

void BM_RootBodies(benchmark::State& state) { PileRatio(state, false); }
void BM_BodiesUnderMovingParent(benchmark::State& state) { PileRatio(state, true); }

// Side by side from the same state: each round copies the cup's bodies and its buoyancy area
// into a world of their own, steps that copy, then steps the scene itself, as many times each.
void BM_CupWithBuoyancy(benchmark::State& state) {
  bench::BusyCup cup;
  auto& physics = eng::Physics2D::Get();
  double ours = 0, theirs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    bench::RawWorld raw = bench::MirrorWorld();
    raw.world->Step(kDt, 8, 3);  // finds the contacts the scene's world already holds
    state.ResumeTiming();
    double t0 = bench::ThreadMicros();
    for (int i = 0; i < kCupStepsPerRun; ++i) raw.Step(kDt);
    double t1 = bench::ThreadMicros();
    for (int i = 0; i < kCupStepsPerRun; ++i) physics.OnPhase(eng::Phase::Physics);
    double t2 = bench::ThreadMicros();
    theirs += t1 - t0;
    ours += t2 - t1;
    state.PauseTiming();
    benchmark::DoNotOptimize(raw.world->GetContactCount());
    raw = {};
    state.ResumeTiming();
  }
  const double steps = static_cast<double>(state.iterations()) * kCupStepsPerRun;
  state.counters["box2d_us_per_step"] = steps > 0 ? theirs / steps : 0;
  state.counters["ours_us_per_step"] = steps > 0 ? ours / steps : 0;
  state.counters["ratio"] = theirs > 0 ? ours / theirs : 0;
}

BENCHMARK(BM_RootBodies)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_BodiesUnderMovingParent)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_CupWithBuoyancy)->Unit(benchmark::kMicrosecond)->Repetitions(5);

double Median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Prints each repetition and, of the aggregates, only the medians; collects every repetition's
// ratio per case for the closing lines.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, std::vector<double>> ratios;
  std::vector<std::string> order;
  void ReportRuns(const std::vector<Run>& runs) override {
    std::vector<Run> shown;
    for (const Run& r : runs) {
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
      shown.push_back(r);
      if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
      auto it = r.counters.find("ratio");
      if (it == r.counters.end()) continue;
      const std::string name = r.run_name.function_name;
      if (!ratios.count(name)) order.push_back(name);
      ratios[name].push_back(it->second);
    }
    if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const std::string& name : reporter.order)
    std::printf(
        "%s: physics step / raw Box2D step, median %.3fx over %zu repetitions (target "
        "<= 1.05x)\n",
        name.c_str(), Median(reporter.ratios[name]), reporter.ratios[name].size());
  benchmark::Shutdown();
  return 0;
}
