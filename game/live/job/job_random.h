#pragma once
#include "engine/platform/random.h"

namespace JobGame {

// What a job deals (orders, customers, the buttons' order, quiz cards) comes from a generator of
// its own, seeded from the run's seed when a job scene starts: a run's deals depend on the seed
// and on the job alone, not on what other scenes drew before.
eng::Random& JobRandom();
void SeedJobRandom();

}  // namespace JobGame
