/*
 * Forwards job pay to the shared MoneyManager; coins are taken back by passing the amount negated,
 * so 300 becomes a change of -300.
 */
#include "game/live/job/job_pay.h"

#include "game/core/money/money_manager.h"

namespace JobGame {

void Credit(int coins) { MoneyManager::Instance()->CreditClaim(coins); }

void ShowCoinFlight(int coins, int coinObjects, std::function<void()> onCompleted) {
  MoneyManager::Instance()->CollectCredited(coins, coinObjects, std::move(onCompleted));
}

void TakeBack(int coins) { MoneyManager::Instance()->UpdateMoney(-coins); }

}  // namespace JobGame
