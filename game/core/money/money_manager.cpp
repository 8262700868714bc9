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

void MoneyManager::UpdateMoney(int delta) {
  int old = _money;
  int64_t sum = static_cast<int64_t>(old) + delta;
  _money = static_cast<int>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int>::max()));
  // Counts by progress rather than by an int tween, which goes through float and loses digits
  // above 2^24. Overlapping counts are left running: the last one started ends last.
  int64_t change = static_cast<int64_t>(_money) - old;
  eng::Tweens::To([] { return 0.0f; },
                  [this, old, change](float t) {
                    int64_t v = old + std::llround(static_cast<double>(change) * t);
                    if (_moneyText) _moneyText->text = eng::Culture::FormatN0(v);
                  },
                  1.0f, 1.0f)
      .SetTarget(this);
  if (DataUser* user = User()) user->UpdateMoney(_money);
  OnMoneyChanged.Emit();
}

void MoneyManager::CollectMoney(int money, int coinObjAmount, std::function<void()> onCompleted) {
  FlightStarted();
  auto reward = std::make_shared<PendingReward>(PendingReward{money});
  pending_.push_back(reward);
  auto landed = [self = eng::Ref<MoneyManager>(this), reward, done = std::move(onCompleted)] {
    if (reward->paid) return;
    if (self)
      self->OnCoinCollected(reward, done);
    else
      PayWithoutFlight(*reward);
  };
  if (_collectingCoin)
    _collectingCoin->CollectCoins(coinObjAmount, std::move(landed));
  else
    landed();
}

void MoneyManager::OnCoinCollected(const std::shared_ptr<PendingReward>& reward,
                                   std::function<void()> onCompleted) {
  reward->paid = true;
  std::erase(pending_, reward);
  UpdateMoney(reward->money);
  Framework::MonoBehaviorExtension::InvokeDelayRealtime(
      this, 2.0f, [this, done = std::move(onCompleted)] {
        if (done) eng::Guarded("money collected", done);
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
  if (--flights_ > 0) return;
  flights_ = 0;
  if (eng::Canvas* c = _flightCanvas.get()) c->overrideSorting = false;
}

void MoneyManager::PayWithoutFlight(PendingReward& reward) {
  if (reward.paid) return;
  reward.paid = true;
  DataUser* user = User();
  if (!user) {
    eng::Log::Error("MoneyManager: a coin reward of {} could not be credited: no user record",
                    reward.money);
    return;
  }
  int64_t sum = static_cast<int64_t>(user->GetMoney()) + reward.money;
  user->UpdateMoney(static_cast<int>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int>::max())));
  eng::Log::Info("MoneyManager: coin flight ended before landing; {} coins credited at once",
                 reward.money);
  OnMoneyChanged.Emit();
}

void MoneyManager::PayUnlanded() {
  auto pending = std::move(pending_);
  pending_.clear();
  for (auto& reward : pending) PayWithoutFlight(*reward);
}

void MoneyManager::OnDestroy() { PayUnlanded(); }

// Before the records are saved at quit: every component hears the quit before the engine stops,
// and the user record saves on each change.
void MoneyManager::OnApplicationQuit() {
  PayUnlanded();
  MonoSingleton<MoneyManager>::OnApplicationQuit();
}

void MoneyManager::RefreshMoney() {
  if (DataUser* user = User()) _money = user->GetMoney();
  if (_moneyText) _moneyText->text = eng::Culture::FormatN0(_money);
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
