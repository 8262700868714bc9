#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/renderer.h"

namespace eng {

enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };

// A simple emitter: particles leave the transform's position in world space at startSpeed in a
// random direction within `spreadAngle` degrees around up, fall with gravity and die after their
// lifetime. Simulated in Update on game time with a seeded generator, drawn as small shapes.
class ParticleSystem : public Renderer {
  ENG_COMPONENT(ParticleSystem, "ParticleSystem")
 public:
  // Main module
  float duration = 5;  // seconds of emission per cycle
  bool loop = true;
  bool playOnAwake = true;  // starts playing whenever enabled
  float startLifetime = 1;
  float startSpeed = 2;
  float startSize = 0.2f;  // world units
  Color startColor = Color::white();
  float gravityModifier = 0;  // times 9.81 units/s^2 downwards
  int maxParticles = 1000;
  float spreadAngle = 360;
  SpriteShape shape = SpriteShape::Ellipse;
  uint32_t randomSeed = 1;  // the generator restarts from it on each Play

  // Emission
  float emissionRate = 10;  // particles per second while emitting
  int burstCount = 0;       // emitted at once in the first step of each cycle

  struct Particle {
    Vector2 position;
    Vector2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0.2f;
    Color color;
  };

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  // Emits count particles now.
  void Emit(int count);
  // Advances the simulation by dt seconds (Update calls it with the game delta).
  void Simulate(float dt);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  bool isStopped() const { return !playing_ && particles_.empty(); }
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  float time() const { return time_; }

  void OnEnable() override;  // plays when playOnAwake
  void Update() override;
  void EmitDraws(const WorldView& view, std::vector<DrawCommand>& out) override;

 private:
  template <typename F>
  void ForTree(bool withChildren, F&& f);
  void ReserveSteadyCount();
  float Random01();
  uint64_t rng_ = 1;
  std::vector<Particle> particles_;
  float time_ = 0;
  float emit_accumulator_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
  bool restart_pending_ = false;
};

}  // namespace eng
