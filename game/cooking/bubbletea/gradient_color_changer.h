#pragma once
#include <functional>

#include "engine/tween/tween.h"
#include "game/cooking/bubbletea/tea_renderer.h"

namespace BubbleTeaGame {

// The cup's two tea colours, written to the tea renderer's shared material ("_Color1" at the
// bottom, "_Color2" at the top), and their mix into one after the shake.
class GradientColorChanger : public eng::Component {
  ENG_COMPONENT(GradientColorChanger, "BubbleTeaGame.GradientColorChanger")
 public:
  static constexpr float kSecondColorDuration = 0.5f;
  static int Color1();
  static int Color2();

  // Scene data.
  eng::Ref<TeaRenderer> _teaSpriteRenderer;

  // Both material colours to opaque white; the remembered colours stay as they were.
  void OnInit();
  void ChangeFirstPartColor(eng::Color color);
  // Blends "_Color2" to the colour over 0.5 s.
  void ChangeSecondPartColor(eng::Color color);
  // Both colours to their average over the mix duration; ignored (its callback never runs) while
  // a mix runs.
  void StartChangeFullMixColor(std::function<void()> onCompleted);

  eng::Color FirstColor() const { return _firstColor; }
  eng::Color SecondColor() const { return _secondColor; }
  bool IsChanging() const { return _isChanging; }

 private:
  ShaderMaterial* Material() const;
  eng::Tween ColorTo(int id, eng::Color to, float duration);
  eng::Color _firstColor = eng::Color::clear();
  eng::Color _secondColor = eng::Color::clear();
  bool _isChanging = false;
};

}  // namespace BubbleTeaGame
