#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "game/core/money/collecting_coin.h"
#include "game/core/money/money_item.h"
#include "game/core/mono_singleton.h"

// The one way game code changes the coin balance: keeps it within 0..INT_MAX, counts the money
// label to the new value, saves the user record and raises OnMoneyChanged. A reward is credited
// and saved the moment it is claimed; its coin flight into the label only shows coins already
// owned.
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
  // Credits `money` now, saved in one durable step with the claim that earns it (the preferences
  // entries `claimPrefs` the claim has just set; see DataUser::CreditClaim), and holds it back
  // from the label until a flight of it lands.
  void CreditClaim(int money, const std::vector<std::string>& claimPrefs = {});
  // The flight of coins credited by CreditClaim: the label counts them in when the first coin of
  // a `coinObjAmount`-coin flight lands (at once when no coin can fly), then after 2 s of real
  // time onCompleted runs and the panel goes back.
  void CollectCredited(int money, int coinObjAmount, std::function<void()> onCompleted);
  // CreditClaim, then CollectCredited.
  void CollectMoney(int money, int coinObjAmount, std::function<void()> onCompleted,
                    const std::vector<std::string>& claimPrefs = {});
  void RefreshMoney();
  void ShowMoneyAddOn(int value, float duration);
  // Moves the panel under `parent`, keeping its world placement.
  MoneyManager* SetCurrentParent(eng::Transform* parent);
  // The current parent becomes the one to return to after a coin flight.
  MoneyManager* UpdateParent();
  void OnShow();
  void OnHide();

 private:
  void OnCoinCollected(int money, std::function<void()> onCompleted);
  // Counts the label from what it shows to the balance less the coins still in flight.
  void CountLabel();

  void FlightStarted();
  void FlightEnded();

  int64_t shown_ = 0;  // what the label counts towards
  int64_t held_ = 0;   // credited coins whose flight has not landed
  int flights_ = 0;    // flights whose panel is still raised
};
