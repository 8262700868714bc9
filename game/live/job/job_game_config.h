#pragma once

namespace JobGame {

// The job scene's constants, shared by the topping orders and the picture quiz.
struct JobGameConfig {
  static constexpr float TimePerRound = 10;  // seconds of a quiz round's countdown
  static constexpr int MaxRound = 7;         // the round label's denominator
  static constexpr int MaxAnswerItems = 3;   // answer buttons of the quiz
  static constexpr float DefaultDuration = 0.36f;
  static constexpr float ShowBillDuration = 2;
};

}  // namespace JobGame
