#include "game/cooking/bubbletea/text_description.h"

#include "engine/localization/localization.h"
#include "engine/tween/tween_shortcuts.h"
#include "game/core/config/game_config.h"
#include "uikit/wiring.h"

namespace BubbleTeaGame {

using Games::GameConfig;

std::string LocalizedString::GetLocalizedString() const {
  return eng::Localization::Instance().GetString(table, key);
}

void TextDescription::Awake() {
  GameScenes::CheckWired(
      TypeName(), {{"_txtDescription", _txtDescription}, {"_rectTransform", _rectTransform}});
}

void TextDescription::SetTextDescription(const LocalizedString* content) {
  eng::RectTransform* rt = _rectTransform.get();
  rt->set_localScale(eng::Vector3::zero());
  ShowText(false);
  if (!content || content->IsEmpty()) return;
  _txtDescription->text = content->GetLocalizedString();
  _isAnimating = true;
  eng::Tweens::Kill(rt);
  eng::DOScale(rt, 1, GameConfig::DefaultDuration)
      .SetEase(eng::Ease::OutBack)
      .OnComplete([self = eng::Ref<TextDescription>(this)] {
        if (!self || !self->_isAnimating) return;
        self->ShowText(true);
        self->StartAnim();
      });
}

// Texts are laid out at their own size, whatever the scale above them: the words show only
// while the label is at full size, so a growing or shrinking label does not wrap them.
void TextDescription::ShowText(bool show) { _txtDescription->set_enabled(show); }

void TextDescription::StartAnim() {
  eng::RectTransform* rt = _rectTransform.get();
  eng::DOScale(rt, rt->localScale() * kPulseScale, kPulseDuration)
      .SetLoops(-1, eng::LoopType::Yoyo);
}

void TextDescription::StopAnim() {
  if (!_isAnimating) return;
  _isAnimating = false;
  ShowText(false);
  eng::RectTransform* rt = _rectTransform.get();
  eng::Tweens::Kill(rt);
  eng::DOScale(rt, 0, GameConfig::DefaultDuration).SetEase(eng::Ease::InBack);
}

}  // namespace BubbleTeaGame
