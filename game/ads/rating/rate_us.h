#pragma once
#include <string>
#include <vector>

#include "engine/async/routine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets.h"
#include "game/core/ui/ui_manager.h"

// The game's own five-star popup, opened by the older home screen: it records that the player
// rated and closes. No store page is opened whatever the stars.
class RateUs : public PopupBase {
  ENG_COMPONENT(RateUs, "RateUs")
 public:
  static constexpr float kStarStep = 0.1f;  // game seconds between two lit stars

  std::vector<eng::Ref<eng::Button>> btnArray;
  std::vector<eng::Ref<eng::Image>> imgArray;
  const eng::Sprite* goldStar = nullptr;
  const eng::Sprite* silverStar = nullptr;
  eng::Ref<eng::Button> btnRate;
  eng::Ref<eng::Button> btnClose;
  eng::Ref<eng::RectTransform> _panel;
  std::string androidId;
  std::string iosId;
  int rateCount = 0;

  // The popup's whole look under `parent`: five stars, Rate and a close button (which hides it).
  static RateUs* Build(eng::Transform* parent);

  void OnInit(UIManager* manager) override;
  void OnShow() override;
  void OnHide() override;

  void OnChooseStar(int star);
  void RateForUs(int count);

 private:
  eng::Routine LightStars();
  eng::Routine HideAfterRating(int count);
  void Punch();
  eng::RoutineHandle lighting_;
};
