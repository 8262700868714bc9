#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "game/core/money/collecting_coin.h"
#include "game/core/money/money_item.h"
#include "game/core/mono_singleton.h"

// The one way game code changes the coin balance: keeps it within 0..INT_MAX, counts the money
// label to the new value, saves the user record and raises OnMoneyChanged. Rewards are paid with
// a coin flight into the label.
class MoneyManager : public MonoSingleton<MoneyManager> {
  ENG_COMPONENT(MoneyManager, "MoneyManager")
 public:
  // Raised after every balance change made through UpdateMoney.
  static inline eng::Signal<> OnMoneyChanged;

  eng::Ref<eng::CanvasGroup> _canvasGroup;
  eng::Ref<eng::Text> _moneyText;
  eng::Ref<JobGame::CollectingCoin> _collectingCoin;
  eng::Ref<Home::MoneyItem> _moneyItem;  // optional
  // A canvas of the panel's own that sorts it above every screen and popup while coins fly
  // (optional: without it the panel draws where it hangs).
  eng::Ref<eng::Canvas> _flightCanvas;
  // Above the game's screens and popups, under the ad frames and overlays.
  static constexpr int kFlightSortingOrder = 10000;
  int _money = 0;
  eng::Ref<eng::Transform> _defaultParent;

  // Reads and shows the balance and remembers the parent; the instance is found by the lookup on
  // first use.
  void Awake() override;

  void UpdateMoney(int delta);
  // Pays `money` when the first coin of a `coinObjAmount`-coin flight lands (at once when no coin
  // can fly), then after 2 s of real time runs onCompleted and puts the panel back. A flight that
  // cannot finish (its scene unloads, the game quits) pays at once, so a reward is never lost.
  void CollectMoney(int money, int coinObjAmount, std::function<void()> onCompleted);
  void RefreshMoney();
  void ShowMoneyAddOn(int value, float duration);
  // Moves the panel under `parent`, keeping its world placement.
  MoneyManager* SetCurrentParent(eng::Transform* parent);
  // The current parent becomes the one to return to after a coin flight.
  MoneyManager* UpdateParent();
  void OnShow();
  void OnHide();

  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  struct PendingReward {
    int money = 0;
    bool paid = false;
  };
  void OnCoinCollected(const std::shared_ptr<PendingReward>& reward,
                       std::function<void()> onCompleted);
  // Pays every reward whose flight has not landed, straight into the user record.
  void PayUnlanded();
  static void PayWithoutFlight(PendingReward& reward);

  void FlightStarted();
  void FlightEnded();

  std::vector<std::shared_ptr<PendingReward>> pending_;
  int flights_ = 0;  // flights whose panel is still raised
};
