#pragma once
#include "engine/core/game_object.h"

// The turning glow behind a completion title: one look for every game's completed screen.
namespace Games::CompletionGlow {

inline constexpr float kGlowTurnSeconds = 10;  // one full turn

// Grows the glow to full size over `growSeconds`, then turns it for good.
void Start(eng::Transform* glow, float growSeconds);
// Stops it, unturned and shrunk to nothing, ready for the next start.
void Stop(eng::Transform* glow);

}  // namespace Games::CompletionGlow
