#pragma once
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/draw_list.h"

namespace Framework {

// A label of the immediate-mode overlay, in reference-screen pixels (top-left origin, y down).
struct GuiLabel {
  eng::Rect rect;
  std::string text;
  int fontSize = 12;
  eng::Color color = eng::Color::white();
  eng::TextAnchor alignment = eng::TextAnchor::UpperLeft;
};

// Base of components that draw an overlay of text labels over everything else. While enabled
// it is asked for its labels every time the frame is drawn.
class GuiOverlay : public eng::Component, public eng::DrawSource {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }
  void CollectDraws(std::vector<eng::DrawCommand>& out) final;

  // Above every canvas.
  static constexpr int64_t kSortKey = int64_t{1} << 60;
  static float ScreenWidth();
  static float ScreenHeight();

 protected:
  virtual void OnGUI(std::vector<GuiLabel>& labels) = 0;
};

}  // namespace Framework
