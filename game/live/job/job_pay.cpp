#include "game/live/job/job_pay.h"

#include "game/core/money/money_manager.h"

namespace JobGame {

void Credit(int coins) { MoneyManager::Instance()->UpdateMoney(coins); }

void ShowCoinFlight(int coinObjects, std::function<void()> onCompleted) {
  MoneyManager::Instance()->CollectMoney(0, coinObjects, std::move(onCompleted));
}

}  // namespace JobGame
