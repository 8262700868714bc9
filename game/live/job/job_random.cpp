/*
 * Holds one generator, built on first use and reseeded in place, so references to it stay valid.
 */
#include "game/live/job/job_random.h"

#include "engine/core/engine.h"

namespace JobGame {

eng::Random& JobRandom() {
  static eng::Random random;
  return random;
}

void SeedJobRandom() { JobRandom().Seed(eng::Engine::Current().app().seed); }

}  // namespace JobGame
