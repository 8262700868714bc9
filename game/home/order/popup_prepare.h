#pragma once
#include <vector>

#include "engine/async/delayed.h"
#include "engine/async/routine.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets.h"
#include "game/core/comments/comment_handler.h"
#include "game/core/ui/ui_manager.h"
#include "game/home/order/in_game_mission.h"
#include "game/home/order/mission_panel.h"

namespace Home {

// Stream preparation: the comment feed runs, a viewer's order pops in two seconds after opening,
// and Play (usable once the card is in) loads the session's making game. Left only through Play.
class PopupPrepare : public PopupBase {
  ENG_COMPONENT(PopupPrepare, "Home.PopupPrepare")
 public:
  static constexpr float kOrderDelay = 2.0f;
  static constexpr int kCardReward = 300;
  static constexpr int kMessageVibrationMs = 100;

  eng::Ref<CommentHandler> _commentHandler;
  eng::Ref<eng::Button> _playButton;
  eng::Ref<eng::Image> _playButtonImage;
  eng::Ref<eng::GameObject> _playButtonOffGo;  // shown while Play is not yet usable
  eng::Ref<eng::Text> _txtPlayButton;
  eng::Ref<eng::Text> _txtPlayButtonOff;
  eng::Ref<Games::Mission::MissionPanel> _missionPanel;
  eng::Ref<ViewerNameAsset> _viewerNameAsset;
  std::vector<const eng::Sprite*> _viewerAvatarSprites;
  eng::Ref<eng::GameObject> _profilePanel;  // the home's profile header, shown with the popup
  eng::Ref<InGameMission> _inGameMission;
  bool _showingComment = false;

  // Builds the popup (hidden until initialised) with its button, texts and order card.
  static PopupPrepare* Build(eng::Transform* parent);

  void OnInit(UIManager* manager) override;
  void OnShow() override;
  void OnHide() override;

  void OnButtonPlayClicked();
  void StartButtonPlayAnim();
  void StopButtonPlayAnim();
  void StartButtonPlayClickEffect();
  // Every 0.8 s while _showingComment is set: one opening viewer comment.
  eng::Routine SpawnComment();

 private:
  void DrawOrder();
  bool IsDalgona() const;
};

}  // namespace Home
