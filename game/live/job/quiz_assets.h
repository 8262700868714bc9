#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"
#include "game/core/data/game_data.h"

// The picture quiz's configuration: its item pictures, its rounds and its customer's moods.
namespace JobGame {

struct JobItemData {
  int ID = 0;  // two items match when their ids are equal
  const eng::Sprite* AnswerImage = nullptr;
};

struct JobItemDataType {
  std::string Name;
  std::vector<JobItemData> ItemDatas;
};

class JobAsset : public GameAsset {
  ENG_TYPE_NAME("JobGame.JobAsset")
 public:
  std::vector<JobItemDataType> ItemDataTypes;

  const JobItemDataType* GetItemDataType(int index) const;
  const JobItemDataType* GetItemDataType(std::string_view name) const;
  // One random item of each of `size` distinct random types, in draw order; empty when there
  // are fewer types.
  std::vector<JobItemData> GetRandomItemData(int size) const;
  // The first item of every type, in type order.
  std::vector<JobItemData> GetFirstListItemData() const;
};

struct RoundData {
  int NumberOfQuestions = 0;  // cards in the round
  int Bonus = 0;              // coins paid when the round is won
};

// The normal rounds, then the VIP round last.
class RoundAsset : public GameAsset {
  ENG_TYPE_NAME("JobGame.RoundAsset")
 public:
  std::vector<RoundData> RoundDatas;

  const RoundData& GetRoundData(int roundIndex) const { return RoundDatas.at(roundIndex); }
  int GetRoundCount() const { return static_cast<int>(RoundDatas.size()); }
};

class CustomerAsset : public GameAsset {
  ENG_TYPE_NAME("JobGame.CustomerAsset")
 public:
  std::vector<std::string> HappyAnimations;
  std::vector<std::string> SadAnimations;

  std::string GetRandomHappyAnimation() const;
  std::string GetRandomSadAnimation() const;
};

// assets/config/job_quiz.json. Empty (one line naming the file and the field) when it cannot be
// played: fewer item types than an answer row holds, a type without items, a repeated id, fewer
// than two rounds (a normal one and the VIP one), a round without cards or with more than the
// card row shows, a first round of fewer than three cards (the tutorial's), a negative bonus, or
// an empty list of moods.
struct QuizJobContent {
  static constexpr std::string_view kConfigFile = "job_quiz.json";
  static constexpr int kMaxCards = 5;
  static constexpr int kTutorialCards = 3;
  static std::vector<std::shared_ptr<GameAsset>> LoadJson(std::string_view text,
                                                          std::string_view origin);
  static std::vector<std::shared_ptr<GameAsset>> LoadFile();
};

}  // namespace JobGame
