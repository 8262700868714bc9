#pragma once
#include <functional>

namespace JobGame {

// A job reward is credited and saved the moment it is claimed, before any ad or animation;
// the coin flight that follows only shows coins the player already owns. Negative takes coins
// back (the balance never goes below 0).
void Credit(int coins);
// The coin flight into the money panel; onCompleted runs when it is over (at once when the
// scene has no money panel).
void ShowCoinFlight(int coinObjects, std::function<void()> onCompleted);

}  // namespace JobGame
