#pragma once

namespace Games {

// Game-wide constants: scene paths, tween timing, distances to the mouth, rewards and viewer
// bounds. Scene paths are project paths of scene data; scenes are registered under them (with
// the ".unity" extension) and under their names.
class GameConfig {
 public:
  GameConfig() = delete;

  static constexpr int PanelHidePosX = 1300;
  static constexpr float DefaultDuration = 0.36f;

  static constexpr const char* LiveStreamScene = "Assets/_Game/Scenes/Livestream";
  static constexpr const char* PizzaScene = "Assets/_Game/Scenes/Pizza";
  static constexpr const char* BubbleTeaGameScene = "Assets/_Game/Scenes/BubbleTeaGame";
  static constexpr const char* JellyGameScene = "Assets/_Game/Scenes/Jelly";
  static constexpr const char* BurgerGameScene = "Assets/_Game/Scenes/BurgerGame";
  static constexpr const char* JobGameScene = "Assets/_Game/Scenes/JobGame";
  static constexpr const char* HomeScene = "Assets/_Game/Scenes/Home";
  static constexpr const char* RestaurantScene = "Assets/_Game/Scenes/Restaurant";
  static constexpr const char* SupermarketScene = "Assets/_Game/Scenes/Supermarket";
  static constexpr const char* DalgonaLivestreamScene = "Assets/_Game/Scenes/DalgonaLivestream";
  static constexpr const char* DalgonaScene = "Assets/_Game/Scenes/Dalgona";

  static constexpr float SpawnCommentTimer = 0.8f;  // seconds between comment bubbles
  static constexpr float DistanceComment = 200;
  static constexpr float TimeToFreeLuckyWheel = 5;  // minutes
  static constexpr float BonusTime = 5;             // minutes
  // Bite and sip distances to the mouth, in world units.
  static constexpr float MinDistancePizzaToMouth = 0.3f;
  static constexpr float MinDistanceBubbleToMouth = 0.15f;
  static constexpr float MinDistanceBurgerToMouth = 0.5f;
  static constexpr float MoveSpeed = 10;
  static constexpr int InGameMissionReward = 1900;
  static constexpr int BonusMoneyReward = 3000;
  static constexpr int DefaultMoneyReward = 300;
  static constexpr int DefaultJellyReward = 100;
  // Viewer count of the live show and the restaurant: integer in [MinViewers, MaxViewers).
  static constexpr int MinViewers = 5000;
  static constexpr int MaxViewers = 22000;
  static constexpr float BlinkInterval = 0.3f;
  // Random delay before a home icon animates, in seconds.
  static constexpr float MinStartIconAnim = 2;
  static constexpr float MaxStartIconAnim = 6;
};

}  // namespace Games
