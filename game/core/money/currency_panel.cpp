/*
 * Reads and writes the balance through user data that is looked up on first need and then kept.
 * Changes go through UpdateMoney, which refreshes the label from the stored balance.
 */
#include "game/core/money/currency_panel.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "game/core/data/data_manager.h"

namespace Games {

DataUser* CurrencyPanel::User() {
  if (!_dataUser) _dataUser = DataManager::Instance()->GetData<DataUser>();
  return _dataUser.get();
}

int CurrencyPanel::GetMoney() {
  DataUser* user = User();
  return user ? user->GetMoney() : 0;
}

void CurrencyPanel::UpdateMoney(int money) {
  if (DataUser* user = User()) user->UpdateMoney(money);
  Refresh();
}

void CurrencyPanel::AddMoney(int money) {
  // The sum is widened first because int overflow is undefined: 2147483647 plus 1 stays at
  // 2147483647 after the clamp.
  int64_t sum = static_cast<int64_t>(GetMoney()) + money;
  UpdateMoney(static_cast<int>(
      std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
}

void CurrencyPanel::Refresh() {
  if (_currencyText) _currencyText->text = std::to_string(GetMoney());
}

}  // namespace Games
