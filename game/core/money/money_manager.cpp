/*
 * Keeps the coin balance and its label in step while letting the label lag behind during coin
 * flights. UpdateMoney changes the balance and counts the label at once. A claim goes through
 * CreditClaim, which adds the gain to held_, then CollectCredited, whose landing releases it in
 * OnCoinCollected. CountLabel and RefreshMoney both aim the label at _money less held_, floored at
 * 0.
 */
#include "game/core/money/money_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/platform/culture.h"
#include "engine/tween/tween.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/framework/framework_utility.h"
#include "game/framework/mono_behavior_extension.h"

namespace {
DataUser* User() { return DataManager::Instance()->GetData<DataUser>(); }
}  // namespace

// Shows the saved balance from the first frame, in whichever scene the panel is built.
void MoneyManager::Awake() {
  RefreshMoney();
  _defaultParent = transform()->parent();
}

// shown_ takes the target at once, not when the count ends. With shown_ 100, _money 250 and held_
// 50 the label counts from 100 to 200, and a count started meanwhile begins at 200.
void MoneyManager::CountLabel() {
  int64_t from = shown_;
  int64_t to = std::max<int64_t>(0, _money - held_);
  shown_ = to;
  // Counts by progress rather than by an int tween, which goes through float and loses digits
  // above 2^24. Overlapping counts are left running: the last one started ends last.
  int64_t change = to - from;
  eng::Tweens::To([] { return 0.0f; },
                  [this, from, change](float t) {
                    // The product is formed in double and rounded: from 100 with change 5, t = 0.5
                    // gives 100 + 3 = 103, and t = 1 gives exactly 105.
                    int64_t v = from + std::llround(static_cast<double>(change) * t);
                    if (_moneyText) _moneyText->text = eng::Culture::FormatN0(v);
                  },
                  1.0f, 1.0f)
      .SetTarget(this);
}

void MoneyManager::UpdateMoney(int delta) {
  DataUser* user = User();
  // Summed in 64 bits so the clamp sees the true result: 2147483000 + 2000 is stored as
  // 2147483647, and 100 - 2000 as 0.
  int64_t sum = static_cast<int64_t>(user ? user->GetMoney() : _money) + delta;
  _money = static_cast<int>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int>::max()));
  if (user) user->UpdateMoney(_money);
  CountLabel();
  OnMoneyChanged.Emit();
}

void MoneyManager::CreditClaim(int money, const std::vector<std::string>& claimPrefs) {
  DataUser* user = User();
  if (!user) {
    eng::Log::Error("MoneyManager: a coin reward of {} could not be credited: no user record",
                    money);
    return;
  }
  int old = user->GetMoney();
  _money = user->CreditClaim(money, claimPrefs);
  // Holds the real gain rather than `money`, so the label target stays put whatever the record
  // credited: a balance going from 100 to 150 adds 50 to held_.
  held_ += static_cast<int64_t>(_money) - old;
  OnMoneyChanged.Emit();
}

void MoneyManager::CollectMoney(int money, int coinObjAmount, std::function<void()> onCompleted,
                                const std::vector<std::string>& claimPrefs) {
  CreditClaim(money, claimPrefs);
  CollectCredited(money, coinObjAmount, std::move(onCompleted));
}

void MoneyManager::CollectCredited(int money, int coinObjAmount,
                                   std::function<void()> onCompleted) {
  FlightStarted();
  // Captures a Ref instead of a bare this, so a landing after the panel is gone does nothing.
  auto landed = [self = eng::Ref<MoneyManager>(this), money, done = std::move(onCompleted)] {
    if (self) self->OnCoinCollected(money, done);
  };
  if (_collectingCoin)
    _collectingCoin->CollectCoins(coinObjAmount, std::move(landed));
  else
    landed();
}

void MoneyManager::OnCoinCollected(int money, std::function<void()> onCompleted) {
  // Floored at 0 because `money` may exceed what is held; a negative `money` releases nothing.
  held_ = std::max<int64_t>(0, held_ - std::max(money, 0));
  CountLabel();
  Framework::MonoBehaviorExtension::InvokeDelayRealtime(
      this, 2.0f, [this, done = std::move(onCompleted)] {
        if (done) eng::Guarded("money collected", done);
        // _defaultParent is read after onCompleted has run, so a callback that calls UpdateParent
        // decides where the panel goes.
        transform()->SetParent(_defaultParent.get(), true);
        FlightEnded();
      });
}

// Drawn above every screen and popup, where it stands, while the coins fly into it.
void MoneyManager::FlightStarted() {
  ++flights_;
  if (eng::Canvas* c = _flightCanvas.get()) {
    c->overrideSorting = true;
    c->sortingOrder = kFlightSortingOrder;
  }
}

void MoneyManager::FlightEnded() {
  // Flights may overlap: with two started, the first end leaves flights_ at 1 and the panel
  // raised, and the second lowers it.
  if (--flights_ > 0) return;
  flights_ = 0;
  if (eng::Canvas* c = _flightCanvas.get()) c->overrideSorting = false;
}

void MoneyManager::RefreshMoney() {
  if (DataUser* user = User()) _money = user->GetMoney();
  shown_ = std::max<int64_t>(0, _money - held_);
  if (_moneyText) _moneyText->text = eng::Culture::FormatN0(shown_);
}

void MoneyManager::ShowMoneyAddOn(int value, float duration) {
  if (_moneyItem) _moneyItem->Show(value, duration);
}

MoneyManager* MoneyManager::SetCurrentParent(eng::Transform* parent) {
  transform()->SetParent(parent, true);
  return this;
}

MoneyManager* MoneyManager::UpdateParent() {
  _defaultParent = transform()->parent();
  return this;
}

void MoneyManager::OnShow() { FrameWorkUtility::SetActive(_canvasGroup.get(), true, 0); }
void MoneyManager::OnHide() { FrameWorkUtility::SetActive(_canvasGroup.get(), false, 0); }

void DataUser::AddMoneyDebug() { MoneyManager::Instance()->UpdateMoney(2000); }
void DataUser::SpendMoneyDebug() { MoneyManager::Instance()->UpdateMoney(-2000); }
