#pragma once
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"
#include "game/core/data/game_data.h"

namespace JobGame {

// The toppings of the job's orders; an order draws from every value.
enum class ToppingName : int { Thach = 0, Da = 1, TranChau = 2 };
inline constexpr std::array<ToppingName, 3> kAllToppings{ToppingName::Thach, ToppingName::Da,
                                                         ToppingName::TranChau};
std::string_view ToppingNameName(ToppingName name);

struct ToppingContent {
  JobGame::ToppingName ToppingName = JobGame::ToppingName::Thach;
  const eng::Sprite* Icon = nullptr;   // on a topping button
  const eng::Sprite* Asset = nullptr;  // one floor of a cup
};

// One entry per topping, checked when read.
class ToppingConfig : public GameAsset {
  ENG_TYPE_NAME("JobGame.ToppingConfig")
 public:
  std::vector<ToppingContent> Contents;

  // The first entry's pictures; null for a name without an entry.
  const eng::Sprite* GetIcon(ToppingName name) const;
  const eng::Sprite* GetData(ToppingName name) const;
  std::vector<ToppingContent> Clone() const { return Contents; }

 private:
  const ToppingContent* Find(ToppingName name) const;
};

struct CustomerContent {
  int Id = 0;
  const eng::Sprite* Idle = nullptr;
  const eng::Sprite* Angry = nullptr;
  const eng::Sprite* Happy = nullptr;
};

// The customers; at least two with distinct ids, checked when read.
class CustomerConfig : public GameAsset {
  ENG_TYPE_NAME("JobGame.CustomerConfig")
 public:
  std::vector<CustomerContent> Contents;

  // A random customer other than `currentCustomerId`, drawn from a copy of the list: the list
  // itself never changes, so a game never runs out of customers.
  CustomerContent GetRandomConfig(int currentCustomerId) const;
};

// assets/config/job_toppings.json: the topping and customer configurations. Empty (one line
// naming the file and the field) when the file cannot be played: a topping without an entry,
// fewer than two customers, a repeated customer id or a missing picture.
struct ToppingJobContent {
  static constexpr std::string_view kConfigFile = "job_toppings.json";
  static std::vector<std::shared_ptr<GameAsset>> LoadJson(std::string_view text,
                                                          std::string_view origin);
  static std::vector<std::shared_ptr<GameAsset>> LoadFile();
};

}  // namespace JobGame
