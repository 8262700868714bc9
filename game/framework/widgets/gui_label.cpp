/*
 * Turns the labels of overlay components into text draw commands: an enabled component is
 * registered with the draw list, which has it gather labels from its subclass and emit one command
 * for each.
 */
#include "game/framework/widgets/gui_label.h"

#include "engine/input/input.h"
#include "engine/render/draw_list_module.h"

namespace Framework {

void GuiOverlay::OnEnable() { eng::DrawList::Get().Register(this); }

void GuiOverlay::OnDisable() {
  if (auto* dl = eng::Engine::Current().FindModule<eng::DrawList>()) dl->Unregister(this);
}

float GuiOverlay::ScreenWidth() { return eng::Input::Get().screenWidth; }
float GuiOverlay::ScreenHeight() { return eng::Input::Get().screenHeight; }

void GuiOverlay::CollectDraws(std::vector<eng::DrawCommand>& out) {
  // Starts empty at each collection, so a label that is not pushed again disappears.
  std::vector<GuiLabel> labels;
  OnGUI(labels);
  for (GuiLabel& label : labels) {
    eng::DrawCommand cmd;
    cmd.kind = eng::DrawCommand::Text;
    const eng::Rect& r = label.rect;
    // Corners run clockwise from the top left, as y grows downwards.
    cmd.corners[0] = {r.x, r.y};
    cmd.corners[1] = {r.x + r.width, r.y};
    cmd.corners[2] = {r.x + r.width, r.y + r.height};
    cmd.corners[3] = {r.x, r.y + r.height};
    cmd.text = std::move(label.text);
    cmd.fontSize = static_cast<float>(label.fontSize);
    cmd.color = label.color;
    cmd.alignment = label.alignment;
    cmd.wordWrap = false;
    cmd.sortKey = kSortKey;
    out.push_back(std::move(cmd));
  }
}

}  // namespace Framework
