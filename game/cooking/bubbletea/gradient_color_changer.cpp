/*
 * Colours the two parts of the tea and blends them into one. Writes go to the renderer's shared
 * material, directly or through the tweens ColorTo builds, while _firstColor and _secondColor
 * remember the last colours asked for. The mix is computed from the remembered pair, so both parts
 * should be set before StartChangeFullMixColor.
 */
#include "game/cooking/bubbletea/gradient_color_changer.h"

#include "engine/core/log.h"
#include "game/cooking/bubbletea/bubble_tea_game_config.h"

namespace BubbleTeaGame {

int GradientColorChanger::Color1() {
  static const int id = ShaderMaterial::PropertyToID("_Color1");
  return id;
}
int GradientColorChanger::Color2() {
  static const int id = ShaderMaterial::PropertyToID("_Color2");
  return id;
}

ShaderMaterial* GradientColorChanger::Material() const {
  TeaRenderer* r = _teaSpriteRenderer.get();
  return r ? r->sharedMaterial.get() : nullptr;
}

eng::Tween GradientColorChanger::ColorTo(int id, eng::Color to, float duration) {
  ShaderMaterial* m = Material();
  // Without a material the caller gets an empty tween, which StartChangeFullMixColor detects with
  // IsActive.
  if (!m) return {};
  auto shared = _teaSpriteRenderer->sharedMaterial;  // kept alive by the tween
  return eng::Tweens::To([shared, id] { return shared->GetColor(id); },
                         [shared, id](eng::Color c) { shared->SetColor(id, c); }, to, duration)
      .SetTarget(this);
}

void GradientColorChanger::OnInit() {
  if (ShaderMaterial* m = Material()) {
    m->SetColor(Color1(), eng::Color::white());
    m->SetColor(Color2(), eng::Color::white());
  }
}

void GradientColorChanger::ChangeFirstPartColor(eng::Color color) {
  if (ShaderMaterial* m = Material()) m->SetColor(Color1(), color);
  _firstColor = color;
}

void GradientColorChanger::ChangeSecondPartColor(eng::Color color) {
  ColorTo(Color2(), color, kSecondColorDuration);
  // Remembered at once, so a mix started during the blend uses the final colour.
  _secondColor = color;
}

void GradientColorChanger::StartChangeFullMixColor(std::function<void()> onCompleted) {
  if (_isChanging) return;
  _isChanging = true;
  eng::Color a = _firstColor, b = _secondColor;
  // Halfway per channel: red 0.2 and 0.8 give 0.5.
  eng::Color mix{a.r + (b.r - a.r) * 0.5f, a.g + (b.g - a.g) * 0.5f, a.b + (b.b - a.b) * 0.5f,
                 a.a + (b.a - a.a) * 0.5f};
  ColorTo(Color1(), mix, BubbleTeaGameConfig::MixColorDuration);
  eng::Tween second = ColorTo(Color2(), mix, BubbleTeaGameConfig::MixColorDuration);
  // The flag is cleared before the callback runs, so the callback may start another mix.
  auto done = [self = eng::Ref<GradientColorChanger>(this), onCompleted = std::move(onCompleted)] {
    if (self) self->_isChanging = false;
    eng::Log::Error("Gradient change completed");
    if (onCompleted) onCompleted();
  };
  // With no running tween nothing would call done, and _isChanging would block every later mix.
  if (second.IsActive())
    second.OnComplete(std::move(done));
  else
    done();
}

}  // namespace BubbleTeaGame
