#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "game/core/session/game_session.h"

namespace Games::Mission {

// One plate look of the order card: three pictures for a jelly (jelly, topping, glitter), one
// for a dalgona (the candy).
class PlateContent : public eng::Component {
  ENG_COMPONENT(PlateContent, "Games.Mission.PlateContent")
 public:
  EFoodType Type = EFoodType::None;
  std::vector<eng::Ref<eng::Image>> ImgList;
};

// The order card: the viewer, the plate of the order and the reward; pops in and out by scale.
class MissionPanel : public eng::Component {
  ENG_COMPONENT(MissionPanel, "Games.Mission.MissionPanel")
 public:
  static constexpr float kShowUpDuration = 0.5f;

  eng::Ref<eng::Image> _avatarImage;
  eng::Ref<eng::Text> _nameText;
  eng::Ref<eng::Image> _jellyImage;    // held, not used
  eng::Ref<eng::Image> _toppingImage;  // held, not used
  eng::Ref<eng::Image> _blinkImage;    // held, not used
  eng::Ref<eng::Image> _candyImage;    // held, not used
  eng::Ref<eng::Text> _rewardText;
  eng::Ref<eng::Transform> _content;
  std::vector<eng::Ref<PlateContent>> _plateContentList;

  // Builds a card with one jelly and one dalgona plate under parent.
  static MissionPanel* Build(eng::Transform* parent);

  void SetUpData(const eng::Sprite* avatar, const std::string& userName, EFoodType type,
                 const std::vector<const eng::Sprite*>& spriteLst, int reward);
  // Scale 0 to 1 over 0.5 s, then onCompleted.
  void ShowUp(std::function<void()> onCompleted = {});
  void Hide(float duration);
  // At once.
  void Hide();
};

}  // namespace Games::Mission
