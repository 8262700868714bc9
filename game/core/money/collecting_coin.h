#pragma once
#include <functional>
#include <vector>

#include "engine/async/task.h"
#include "engine/core/engine.h"
#include "engine/tween/tween.h"

namespace JobGame {

// Coin-flight reward: coins pop up around a spawn point, then fly one after another into the
// money label. The first coin to finish its landing reports the request as paid; requests run one
// at a time.
class CollectingCoin : public eng::Component {
  ENG_COMPONENT(CollectingCoin, "JobGame.CollectingCoin")
 public:
  eng::Ref<eng::Transform> _coinParent;
  eng::Ref<eng::Transform> _spawnLocation;
  eng::Ref<eng::Transform> _endPosition;
  eng::Ref<eng::Transform> _coinLabel;
  float _duration = 0.5f;
  float _minX = -100, _maxX = 100, _minY = -100, _maxY = 100;

  void Awake() override;  // checks the wiring

  // Starts a request and returns at once. onCoinCollected runs once per request: at the first
  // landing, or when the request ends without any coin landing (nothing spawned, coins destroyed
  // by others), so a reward is never lost.
  void CollectCoins(int coinAmount, std::function<void()> onCoinCollected);
  void ResetCoins();

  bool IsCollecting() const { return _isCollecting; }

 private:
  eng::Task CollectCoinsAsync(int coinAmount, std::function<void()> onCoinCollected);
  eng::Task MoveCoin(eng::Ref<eng::Transform> coin, std::function<void()> onCoinCollected);
  void ReportFirst(const std::function<void()>& onCoinCollected);

  std::vector<eng::Ref<eng::Transform>> _coins;  // not landed yet, in spawn order
  std::vector<eng::Tween> _spawnCoinTaskList;
  eng::Tween _coinReactionTween;
  bool _firstCoinMoved = false;
  bool _isCollecting = false;
};

}  // namespace JobGame
