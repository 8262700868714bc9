/*
 * Shows a short text notice that slides upwards and then hides itself, with no button to close it.
 * OnInit records where the panel rests, and each OnShow puts it back there and starts a tween
 * whose completion calls OnHide.
 */
#include "game/home/hub/popup_unlock_at.h"

#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/canvas.h"
#include "uikit/ui_build.h"
#include "uikit/wiring.h"

namespace ui = GameScenes::ui;

PopupUnlockAt* PopupUnlockAt::Build(eng::Transform* parent) {
  eng::RectTransform* root = ui::Full(parent, "PopupUnlockAt");
  root->gameObject()->AddComponent<eng::CanvasGroup>();
  eng::RectTransform* panel = ui::Rect(root, {.name = "Panel",
                                              .pos = {0, 200},
                                              .size = {900, 150},
                                              .sprite = "home/notice",
                                              .raycast = false});
  eng::Text* text = ui::Label(panel, {.name = "Content", .size = {860, 130}},
                              {.fontSize = 44, .color = eng::Color::white(), .bestFit = true});
  auto* p = root->gameObject()->AddComponent<PopupUnlockAt>();
  p->_panel = panel;
  p->_contentText = text;
  return p;
}

void PopupUnlockAt::OnInit(UIManager* manager) {
  PopupBase::OnInit(manager);
  GameScenes::CheckWired(TypeName(), {{"_panel", _panel}, {"_contentText", _contentText}});
  _initialPos = _panel->localPosition();
}

void PopupUnlockAt::OnShow() {
  _panel->set_localPosition(_initialPos);
  PopupBase::OnShow();
  // A notice shown again while still rising must drop the earlier tween. Otherwise, after a second
  // show at 0.6 seconds, the old tween would hide the new notice 0.4 seconds later.
  eng::Tweens::Kill(_panel.get());
  // The target is counted from the stored position, not the current one, so repeated shows don't
  // climb further each time.
  eng::DOLocalMoveY(_panel.get(), _initialPos.y + kRise, kShowSeconds).OnComplete([this] {
    OnHide();
  });
}

void PopupUnlockAt::SetContent(const std::string& text) { _contentText->text = text; }
