#pragma once
// The bubble tea cup at its busiest, for benchmarks: twelve pearls floating in the poured tea
// with the buoyancy on, a topping, the lid on and a straw in the cup, and the item strip shown.
// And the same bodies copied into a Box2D world of their own, stepped with the same buoyancy
// applied straight on Box2D, so the physics module's step can be set against it.
#include <box2d/box2d.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/engine.h"

namespace bench {

// One run of the game with the scene built up to its busiest and settled.
class BusyCup {
 public:
  BusyCup();
  ~BusyCup();
  void Frames(int n);
  eng::Engine& engine() { return *engine_; }

 private:
  std::filesystem::path dir_;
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
  std::vector<b2Body*> done;  // kept for its storage
  // The buoyancy applied before the step, as the physics module does.
  void Step(float dt);
};

// The current engine's bodies and colliders, copied into a Box2D world of their own in their
// present poses and velocities, with the fixtures the physics module makes, the scene's layer
// rules and its buoyancy areas.
RawWorld MirrorWorld();

// CPU time of this thread, in microseconds: a busy machine's other work does not count.
double ThreadMicros();

}  // namespace bench
