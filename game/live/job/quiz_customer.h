#pragma once
#include <string>

#include "engine/anim/skeleton.h"
#include "engine/core/engine.h"
#include "engine/tween/tween.h"

namespace JobGame {

// The quiz's customer: a skeleton that walks in from the left, steps up to the counter, and
// walks out to the right; a random skin for every customer, the VIP skin (the last) for the VIP.
class Customer : public eng::Component {
  ENG_COMPONENT(Customer, "JobGame.Customer")
 public:
  static constexpr float kWalkSeconds = 1, kPauseSeconds = 0.2f, kStepSeconds = 0.5f;
  static constexpr float kStepUp = 1;  // world units
  static constexpr const char* kVipSkin = "customer_vip";
  static constexpr const char* kIdle = "idle";

  eng::Ref<eng::SkeletonAnimation> _skeletonAnimation;
  eng::Vector3 _initialPosition;
  eng::Sequence _sequence;

  void Awake() override;
  eng::Sequence ComeIn();  // 1.7 s
  eng::Sequence GoOut();   // 1.7 s
  Customer* SetRandomCustomer();
  Customer* SetSkin(const std::string& skinName);
  Customer* SetVipCustomer();
  Customer* SetAnimation(const std::string& animationName, bool isLoop);
  Customer* SetHappyAnim();
  Customer* SetSadAnim();
  Customer* SetDefaultPosition();
};

}  // namespace JobGame
