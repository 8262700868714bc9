#pragma once

namespace BubbleTeaGame {

// Constants of the bubble tea game; the burger game shares DurationToNextGame.
struct BubbleTeaGameConfig {
  static constexpr float RotationAngleLimit = 30;  // shake tilt limit, degrees (and pixels)
  static constexpr int MaxLeftRotationCount = 3;
  static constexpr int MaxRightRotationCount = 3;  // the shake is done at left + right = 6
  static constexpr float DrinkDuration = 6;        // seconds of contact that drain the tea
  static constexpr float MixColorDuration = 1.5f;  // the colour mix after shaking
  static constexpr float DurationToNextGame = 3;   // before the completion button pops in
};

}  // namespace BubbleTeaGame
