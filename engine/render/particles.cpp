/*
 * Keeps a list of point particles that Simulate moves, ages and refills on each Update, and that
 * EmitDraws turns into one coloured quad apiece. Play only sets flags; seeding and the first burst
 * wait for the next Simulate. A step moves and removes old particles before it emits, so a new one
 * stands at the origin with age 0 until the following step. Unless stopped, a system counts as
 * playing until its last particle is gone.
 */
#include "engine/render/particles.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/engine.h"

namespace eng {

namespace {
constexpr float kGravity = 9.81f;

const Sprite& DotSprite(SpriteShape shape) {
  // Commands keep a pointer to the sprite, so the table is static.
  static const std::array<Sprite, 6> dots = [] {
    std::array<Sprite, 6> a;
    for (size_t i = 0; i < a.size(); ++i) {
      a[i].name = "particle";
      a[i].shape = static_cast<SpriteShape>(i);
    }
    return a;
  }();
  return dots[std::min<size_t>(static_cast<size_t>(shape), dots.size() - 1)];
}

uint64_t SplitMix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}
}  // namespace

namespace {
// Depth-first in sibling order, inactive ones included, walked in place (no list is built).
template <typename F>
void ForEachInTree(const GameObject& g, F& f) {
  for (const auto& c : g.components())
    if (auto* ps = c->isDestroyed() ? nullptr : dynamic_cast<ParticleSystem*>(c.get())) f(*ps);
  for (Transform* ch : g.transform()->children()) ForEachInTree(*ch->gameObject(), f);
}
}  // namespace

template <typename F>
void ParticleSystem::ForTree(bool withChildren, F&& f) {
  if (!withChildren || !gameObject()) {
    f(*this);
    return;
  }
  ForEachInTree(*gameObject(), f);
}

float ParticleSystem::Random01() {
  // xorshift64*: the same sequence for the same seed on every platform.
  rng_ ^= rng_ >> 12;
  rng_ ^= rng_ << 25;
  rng_ ^= rng_ >> 27;
  // The top 24 bits over 2^24 give 0 up to but not including 1, which a float holds exactly.
  return static_cast<float>((rng_ * 0x2545F4914F6CDD1Dull) >> 40) / static_cast<float>(1 << 24);
}

void ParticleSystem::Play(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& ps) {
    // A system still emitting goes on undisturbed; one waiting for its last particles starts anew
    // and keeps them.
    if (ps.emitting_) return;
    ps.time_ = 0;
    ps.emit_accumulator_ = 0;
    ps.playing_ = ps.emitting_ = true;
    ps.restart_pending_ = true;  // seeded at the first step, so settings made after Play count
    ps.ReserveSteadyCount();
  });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  ForTree(withChildren, [behavior](ParticleSystem& ps) {
    ps.playing_ = ps.emitting_ = ps.restart_pending_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps.particles_.clear();
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

// Room for what a running system holds at once, so emitting does not grow the list frame by
// frame; a count beyond it still grows it.
void ParticleSystem::ReserveSteadyCount() {
  // With the defaults this is 0 + ceil(10 * 1) + 1 = 11. The clamp comes before the cast, so a
  // huge rate cannot overflow it.
  const float steady = static_cast<float>(burstCount) +
                       std::ceil(std::max(0.0f, emissionRate) * std::max(0.0f, startLifetime)) + 1;
  particles_.reserve(
      static_cast<size_t>(std::clamp(steady, 0.0f, static_cast<float>(std::max(0, maxParticles)))));
}

void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  Vector2 origin = transform() ? Vector2(transform()->position()) : Vector2{};
  // Negative when maxParticles was lowered below the live count; the loop then adds nothing.
  count = std::min(count, maxParticles - particleCount());
  for (int i = 0; i < count; ++i) {
    float angle = (90 + (Random01() - 0.5f) * spreadAngle) * kDeg2Rad;
    Particle p;
    p.position = origin;
    p.velocity = Vector2{std::cos(angle), std::sin(angle)} * startSpeed;
    p.lifetime = startLifetime;
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravityModifier * kGravity * dt;
    p.position += p.velocity * dt;
  }
  // Before emitting, so the dead make room under maxParticles.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (emitting_) {
    if (restart_pending_) {
      restart_pending_ = false;
      // The low bit is forced on because an xorshift state of zero would stay zero.
      rng_ = SplitMix(randomSeed) | 1;
      Emit(burstCount);
    }
    emit_accumulator_ += emissionRate * dt;
    // The fraction carries over: 10 per second at 0.016 s adds 0.16 a step, so the seventh step
    // reaches 1.12, emits one and keeps 0.12.
    int n = static_cast<int>(emit_accumulator_);
    emit_accumulator_ -= static_cast<float>(n);
    Emit(n);
    time_ += dt;
    if (time_ >= duration) {
      if (loop && duration > 0) {
        // Keeps the overshoot: 5.02 in a cycle of 5 becomes 0.02. A step spanning several cycles
        // still emits one burst.
        time_ = std::fmod(time_, duration);
        Emit(burstCount);
      } else {
        emitting_ = false;
      }
    }
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play(false);
}

void ParticleSystem::Update() { Simulate(Engine::Current().time().deltaTime); }

void ParticleSystem::EmitDraws(const WorldView& view, std::vector<DrawCommand>& out) {
  DrawCommand cmd;
  cmd.sprite = &DotSprite(shape);
  for (const Particle& p : particles_) {
    float h = p.size * 0.5f;
    Affine2 m = Affine2::TRS(p.position, 0, {1, 1});
    view.Quad(m, -h, -h, h, h, cmd.corners);
    cmd.color = p.color;
    out.push_back(cmd);
  }
}

}  // namespace eng
