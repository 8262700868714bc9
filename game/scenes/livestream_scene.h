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

struct LivePopups {
  Livestream::CompletedPopup* completed = nullptr;
  Livestream::GiftPopup* gift = nullptr;
  Livestream::PopupLevelUp* levelUp = nullptr;
  PopupSetting* settings = nullptr;
};
// The show's popups, built last on `canvas` so they cover the screen; `live` may be null.
LivePopups BuildLivePopups(eng::Transform* canvas, const Livestream::LiveAsset* live);

}  // namespace GameScenes::live
