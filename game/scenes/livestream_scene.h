#pragma once
#include <string>

#include "game/scenes/scene_builders.h"

namespace Livestream {
class CompletedPopup;
class GiftPopup;
class LiveAsset;
class PopupLevelUp;
}  // namespace Livestream
class PopupSetting;
class RewardMover;

// What the live show's scene file and its popups' file share.
namespace GameScenes::live {

inline const eng::Color kDim{0, 0, 0, 0.6f};
inline const eng::Color kWhite = eng::Color::white();

// The texts of the look tables.
inline ui::TextStyle Bold(std::string text, int size, eng::Color color = ui::kInk) {
  return {.text = std::move(text), .fontSize = size, .color = color, .bold = true};
}
inline ui::TextStyle Plain(std::string text, int size, eng::Color color = ui::kInk) {
  return {.text = std::move(text), .fontSize = size, .color = color};
}

// A completed popup's reward choice: the multiplier row under the look's "Multiplier" row (a
// cell per multiplier of `live`, or x2 without it), the video's multiply button showing `amount`
// and the plain claim button, both on the look's "Panel".
struct RewardChoicePlace {
  float multiplyY = -270;
  float claimY = -440;
  std::string amount = "200";
};
struct RewardChoice {
  RewardMover* mover = nullptr;
  eng::Text* adsMoneyText = nullptr;
  eng::Button* adsButton = nullptr;
  eng::Button* rewardButton = nullptr;
};
RewardChoice BuildRewardChoice(const ui::Look& look, const Livestream::LiveAsset* live,
                               const RewardChoicePlace& place);

struct LivePopups {
  Livestream::CompletedPopup* completed = nullptr;
  Livestream::GiftPopup* gift = nullptr;
  Livestream::PopupLevelUp* levelUp = nullptr;
  PopupSetting* settings = nullptr;
};
// The show's popups, built last on `canvas` so they cover the screen; `live` may be null.
LivePopups BuildLivePopups(eng::Transform* canvas, const Livestream::LiveAsset* live);

}  // namespace GameScenes::live
