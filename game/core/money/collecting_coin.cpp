/*
 * Runs the coin reward as a coroutine: spawn the coins, wait for their pop to end, send them off
 * one by one, then wait until every flight has ended. Requests share the coin list, the tween list
 * and the first-landing flag, so a later request waits on _isCollecting before it resets them.
 * Each MoveCoin removes its own coin from the list, and ReportFirst lets just one of them run the
 * callback.
 */
#include "game/core/money/collecting_coin.h"

#include <algorithm>
#include <chrono>

#include "engine/platform/random.h"
#include "engine/tween/tween_await.h"
#include "engine/tween/tween_shortcuts.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/pool/pool_manager.h"
#include "uikit/wiring.h"

namespace JobGame {

namespace {
using Seconds = std::chrono::duration<double>;

bool AllEnded(const std::vector<eng::Tween>& tweens) {
  return std::ranges::all_of(tweens, [](const eng::Tween& t) { return !t.IsActive(); });
}
// Any final status counts, including failure or cancellation, so one broken flight can't keep the
// request waiting.
bool AllEnded(const std::vector<eng::Task>& tasks) {
  return std::ranges::all_of(tasks, [](const eng::Task& t) {
    return t.status() != eng::TaskStatus::Pending && t.status() != eng::TaskStatus::Running;
  });
}
}  // namespace

void CollectingCoin::CollectCoins(int coinAmount, std::function<void()> onCoinCollected) {
  eng::RunTask(this, CollectCoinsAsync(coinAmount, std::move(onCoinCollected)));
}

void CollectingCoin::Awake() {
  GameScenes::CheckWired(TypeName(), {{"CoinParent", _coinParent},
                                            {"SpawnLocation", _spawnLocation},
                                            {"EndPosition", _endPosition},
                                            {"CoinLabel", _coinLabel}});
}

// Also rearms the first-landing flag, so calling it during a request would let that request report
// a second time.
void CollectingCoin::ResetCoins() {
  for (auto& coin : _coins)
    if (coin) eng::Object::Destroy(coin->gameObject());
  _coins.clear();
  _spawnCoinTaskList.clear();
  _firstCoinMoved = false;
}

void CollectingCoin::ReportFirst(const std::function<void()>& onCoinCollected) {
  if (_firstCoinMoved) return;
  // Set before the callback runs, so a landing triggered from inside it can't report again.
  _firstCoinMoved = true;
  if (onCoinCollected) eng::Guarded("coin collected", onCoinCollected);
}

eng::Task CollectingCoin::CollectCoinsAsync(int coinAmount, std::function<void()> onCoinCollected) {
  while (_isCollecting) co_await eng::DelayFrame();
  // Nothing suspends between leaving the loop and setting this flag, so two waiting requests can't
  // both take the turn.
  _isCollecting = true;
  ResetCoins();

  auto& random = eng::Random::Shared();
  for (int i = 0; i < coinAmount; ++i) {
    eng::Transform* coin = PoolManager::Instance()->SpawnObject(
        PoolType::Coin, eng::Vector3::zero(), eng::Vector3::zero(), _coinParent.get());
    if (!coin) break;  // no template: the pool has logged it, further spawns would fail too
    coin->set_localScale(eng::Vector3::one());
    eng::Vector3 origin = _spawnLocation->localPosition();
    // The offsets are added to the spawn point: with an origin x of 50 and the default range,
    // coins appear between -50 and 150.
    coin->set_localPosition(
        {origin.x + random.Range(_minX, _maxX), origin.y + random.Range(_minY, _maxY), 0});
    _spawnCoinTaskList.push_back(eng::DOPunchPosition(coin, {0, 30, 0}, random.Value01(), 10, 1)
                                     .SetEase(eng::Ease::InOutElastic));
    _coins.emplace_back(coin);
    co_await eng::Delay(Seconds(0.01));
  }
  if (!_spawnCoinTaskList.empty()) {
    auto popped = eng::WaitUntil([this] { return AllEnded(_spawnCoinTaskList); });
    co_await popped;
  }

  // Last spawned flies first. A copy, since landings remove coins from _coins.
  std::vector<eng::Ref<eng::Transform>> order = _coins;
  std::vector<eng::Task> flights;
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    flights.push_back(eng::RunTask(this, MoveCoin(*it, onCoinCollected)));
    // Staggers the departures: with 10 coins, the last one leaves roughly 0.45 s after the first.
    co_await eng::Delay(Seconds(0.05));
  }
  if (!flights.empty()) {
    // Capturing flights by reference works because the vector lives in this coroutine's frame,
    // which lasts through the wait.
    auto landed = eng::WaitUntil([&flights] { return AllEnded(flights); });
    co_await landed;
  }

  ReportFirst(onCoinCollected);  // no coin landed: pay anyway
  _isCollecting = false;
}

eng::Task CollectingCoin::MoveCoin(eng::Ref<eng::Transform> coin,
                                   std::function<void()> onCoinCollected) {
  eng::Vector3 end = _endPosition->localPosition();
  co_await eng::WaitForTween(
      eng::DOLocalMove(coin.get(), end, _duration).SetEase(eng::Ease::InBack));
  const eng::Object* landed = coin.target_identity();
  // Matching by identity removes this coin even if it was destroyed in flight, and entries that
  // are already dead go with it.
  std::erase_if(_coins, [landed](const eng::Ref<eng::Transform>& c) {
    return !c || c.target_identity() == landed;
  });
  // Destroyed by someone else on the way: it did not land.
  if (!coin) co_return;
  Framework::AudioHelper::PlaySound(ESound::jelly_Coin);
  eng::Object::Destroy(coin->gameObject());

  // One label punch runs at a time, so overlapping punches can't distort its scale. A coin landing
  // during the punch skips the wait and may therefore report before the coin that started it.
  if (!_coinReactionTween.IsActive()) {
    _coinReactionTween = eng::DOPunchScale(_coinLabel.get(), {0.5f, 0.5f, 0.5f}, 0.1f, 10, 1)
                             .SetEase(eng::Ease::InOutElastic);
    co_await eng::WaitForTween(_coinReactionTween);
    _coinReactionTween = eng::Tween();
  }
  ReportFirst(onCoinCollected);
}

}  // namespace JobGame
