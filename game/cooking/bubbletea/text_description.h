#pragma once
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace BubbleTeaGame {

// A (table, key) string of the localization tables; empty when it has no key.
struct LocalizedString {
  std::string table;
  std::string key;
  bool IsEmpty() const { return key.empty(); }
  std::string GetLocalizedString() const;
};

// The step's instruction at the top of the in-game screen: pops in and pulses while shown,
// shrinks away when stopped.
class TextDescription : public eng::Component {
  ENG_COMPONENT(TextDescription, "BubbleTeaGame.TextDescription")
 public:
  static constexpr float kPulseScale = 1.05f;
  static constexpr float kPulseDuration = 0.5f;

  // Scene data.
  eng::Ref<eng::Text> _txtDescription;
  eng::Ref<eng::RectTransform> _rectTransform;

  void Awake() override;
  // Hidden (scale 0) without content; otherwise shows the content's text, pops in, then pulses.
  void SetTextDescription(const LocalizedString* content);
  void StartAnim();
  void StopAnim();
  bool IsAnimating() const { return _isAnimating; }
  bool IsTextShown() const { return _txtDescription && _txtDescription->enabled(); }

 private:
  void ShowText(bool show);
  bool _isAnimating = false;
};

}  // namespace BubbleTeaGame
