#pragma once
#include "engine/ui/widgets.h"
#include "game/core/ui/ui_manager.h"

class GameSession;

// The making-game choice before the stream preparation: Jelly or Dalgona, or Back to the home.
class PopupSelectMode : public PopupBase {
  ENG_COMPONENT(PopupSelectMode, "PopupSelectMode")
 public:
  eng::Ref<eng::Button> _btnJelly;
  eng::Ref<eng::Button> _btnDalgona;
  eng::Ref<eng::Button> _btnBack;
  eng::Ref<GameSession> _gameSession;

  // The popup under `parent`, hidden until its manager initialises it.
  static PopupSelectMode* Build(eng::Transform* parent);

  void OnInit(UIManager* manager) override;
  void OnShow() override;
  void OnHide() override;
  void ClickJelly();
  void ClickDalgona();
  void ClickBack();

 private:
  void Click();
};
