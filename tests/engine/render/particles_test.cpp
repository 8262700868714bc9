/*
 * Steps the engine in frames of 1/60 s and checks how particle systems emit, move, age and stop.
 * Make yields a system with a single burst of 25 short-lived particles and no steady emission,
 * which keeps the counts exact. The first step emits the burst at age 0, so after n frames its
 * particles have aged n - 1 steps.
 */
#include "engine/render/particles.h"

#include "render_fixture.h"

using namespace eng;

struct ParticleTest : RenderFixture {
  ParticleSystem* Make(uint32_t seed = 7, Transform* parent = nullptr) {
    auto* go = GameObject::Create("fx", parent);
    auto* ps = go->AddComponent<ParticleSystem>();
    // The system already plays once added, but the burst waits for the next step, so these
    // settings and a test's own changes before Frames still shape it.
    ps->randomSeed = seed;
    ps->emissionRate = 0;
    ps->burstCount = 25;
    ps->startLifetime = 0.5f;
    ps->loop = false;
    ps->duration = 0.2f;
    return ps;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0 / 60);
  }
};

TEST_F(ParticleTest, BurstIsExactAndTheSameSeedGivesTheSameParticles) {
  ParticleSystem* a = Make(7);
  ParticleSystem* b = Make(7);
  ParticleSystem* c = Make(8);
  EXPECT_TRUE(a->isPlaying()) << "plays on enable";
  a->Play();  // already playing: no second burst
  Frames(1);
  EXPECT_EQ(a->particleCount(), 25);
  Frames(10);
  ASSERT_EQ(a->particleCount(), 25);
  ASSERT_EQ(b->particleCount(), 25);
  bool anyDiffers = false;
  for (size_t i = 0; i < 25; ++i) {
    EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
    anyDiffers |= !(a->particles()[i].position == c->particles()[i].position);
  }
  EXPECT_TRUE(anyDiffers) << "another seed scatters differently";
  // Particles are drawn, one small shape each.
  EXPECT_EQ(Build().size(), 75u);
}

TEST_F(ParticleTest, ParticlesDieAfterTheirLifetimeAndTheSystemStops) {
  ParticleSystem* ps = Make();
  Frames(29);  // aged 28/60 s < 0.5 s
  EXPECT_EQ(ps->particleCount(), 25);
  // The duration of 0.2 s is over, but the system counts as playing until its last particle dies.
  EXPECT_TRUE(ps->isPlaying());
  Frames(3);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isStopped());
  ps->Play();
  Frames(1);
  EXPECT_EQ(ps->particleCount(), 25) << "a stopped system replays its burst";
}

TEST_F(ParticleTest, EmissionRateGravityAndCap) {
  ParticleSystem* ps = Make();
  ps->burstCount = 1;
  ps->emissionRate = 30;
  ps->loop = true;
  ps->duration = 5;
  ps->startLifetime = 10;
  ps->startSpeed = 0;
  ps->gravityModifier = 1;
  Frames(60);
  // One burst particle plus 30 per second over one second, with a margin of one for rounding at
  // the last frame.
  EXPECT_NEAR(ps->particleCount(), 31, 1);
  // The burst particle fell for 59 steps: velocity first, then position, each step.
  const float dt = 1.0f / 60;
  // Step k moves the particle by k * g * dt * dt, and 1 + 2 + ... + 59 = 1770, which gives about
  // -4.82.
  EXPECT_NEAR(ps->particles()[0].position.y, -9.81f * dt * dt * 59 * 60 / 2, 1e-3f);
  ps->maxParticles = 32;
  // Uncapped, the count would reach about 61, since the 10 s lifetime lets none die yet.
  Frames(60);
  EXPECT_EQ(ps->particleCount(), 32);
}

TEST_F(ParticleTest, StopKeepsOrClearsParticlesAndReachesChildren) {
  ParticleSystem* parent = Make(1);
  ParticleSystem* child = Make(2, parent->transform());
  Frames(1);
  parent->Stop();  // with children, keep particles
  EXPECT_FALSE(parent->isPlaying());
  EXPECT_FALSE(child->isEmitting());
  EXPECT_EQ(child->particleCount(), 25);
  EXPECT_TRUE(child->IsAlive());

  // Passing false here and to Stop below limits the call to the parent, while Clear without
  // arguments reaches the child too.
  parent->Play(false);
  EXPECT_TRUE(parent->isPlaying());
  EXPECT_FALSE(child->isPlaying());
  parent->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(parent->particleCount(), 0);
  EXPECT_EQ(child->particleCount(), 25);
  parent->Clear();
  EXPECT_EQ(child->particleCount(), 0);
}
