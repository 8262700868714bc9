#pragma once
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/core/ui/ui_manager.h"

// A notice that rises by kRise over one second with its text, then hides itself. The caller
// sets the text right after showing it.
class PopupUnlockAt : public PopupBase {
  ENG_COMPONENT(PopupUnlockAt, "PopupUnlockAt")
 public:
  static constexpr float kShowSeconds = 1.0f;
  static constexpr float kRise = 100;

  eng::Ref<eng::RectTransform> _panel;
  eng::Ref<eng::Text> _contentText;
  eng::Vector3 _initialPos{};

  // The notice under `parent`, hidden until its manager initialises it.
  static PopupUnlockAt* Build(eng::Transform* parent);

  void OnInit(UIManager* manager) override;
  void OnShow() override;
  void SetContent(const std::string& text);
  // The older home screen calls it; it does nothing.
  void SetUnlockLevelText(int) {}
};
