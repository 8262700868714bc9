#pragma once
#include "engine/core/engine.h"
#include "engine/ui/graphic.h"
#include "game/core/data/data_user.h"

namespace Games {

// A plain money label over the saved balance: no counting, no floor at 0 and no money notice.
class CurrencyPanel : public eng::Component {
  ENG_COMPONENT(CurrencyPanel, "Games.CurrencyPanel")
 public:
  eng::Ref<eng::Text> _currencyText;

  int GetMoney();
  void UpdateMoney(int money);
  // Clamped to the int range.
  void AddMoney(int money);
  void Refresh();
  void OnShow() { Refresh(); }

 private:
  DataUser* User();
  eng::Ref<DataUser> _dataUser;  // looked up on first use
};

}  // namespace Games
