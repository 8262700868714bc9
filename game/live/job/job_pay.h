#pragma once
#include <functional>

namespace JobGame {

// A job reward is credited and saved the moment it is claimed, before any ad or animation;
// the coin flight that follows only shows coins the player already owns.
void Credit(int coins);
// The flight of `coins` credited by Credit into the money panel; onCompleted runs when it is
// over.
void ShowCoinFlight(int coins, int coinObjects, std::function<void()> onCompleted);
// Takes back coins this game paid, saved at once; the balance never goes below 0.
void TakeBack(int coins);

}  // namespace JobGame
