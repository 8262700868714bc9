#pragma once
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/core/ui/ui_manager.h"

// The picture quiz's quit question: game time stands still while it is open. Quit takes back
// the coins this game paid (never below zero) and goes home; Cancel goes on where the game stood.
class PopupQuit : public PopupBase {
  ENG_COMPONENT(PopupQuit, "PopupQuit")
 public:
  eng::Ref<eng::RectTransform> _panel;
  eng::Ref<eng::Button> _btnQuit;
  eng::Ref<eng::Button> _btnCancel;

  // The popup under `parent`, hidden until its manager initialises it.
  static PopupQuit* Build(eng::Transform* parent);

  void OnInit(UIManager* manager) override;
  void OnShow() override;
  void OnHide() override;
  void OnButtonQuitClicked();
  void OnButtonCancelClicked();

 private:
  bool _quitting = false;
};
