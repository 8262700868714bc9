#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/draw_list.h"

namespace eng {

class Camera;
class Renderer;
class SpriteMask;

// Everything to draw this frame, in order: world renderers seen by Camera::main() (sorted by
// sorting group, layer, order, then scene order), then the registered sources (UI canvases),
// ordered by their commands' sortKey and then as emitted.
class DrawList : public Module {
 public:
  // World commands take sort keys below this; sources use keys from it up.
  static constexpr int64_t kSourceSortBase = int64_t{1} << 40;

  static DrawList& Get() { return Engine::Current().GetModule<DrawList>(); }

  void Register(DrawSource* source);  // once; registering again is ignored
  void Unregister(DrawSource* source);
  size_t sourceCount() const { return sources_.size(); }

  std::vector<DrawCommand> Build();
  void Build(std::vector<DrawCommand>& out);  // reuses out's storage
  // What fills the screen behind everything: the main camera's background, or black.
  Color backgroundColor() const;

  void OnObjectDestroyed(Object* o) override;

 private:
  class WorldWalk;
  // One step of a renderer's sort path: its sorting groups from the outermost, then itself.
  struct SortStep {
    int layer, order;
    uint32_t index;  // scene order
    auto operator<=>(const SortStep&) const = default;
  };
  struct WorldItem {
    Renderer* renderer;
    uint32_t first, count;  // its steps in steps_
    uint32_t object;        // its object's place in the walk
  };
  // A mask clips what lies under its parent: the objects of the walk from begin to end.
  struct MaskArea {
    SpriteMask* mask;
    uint32_t parent;  // the parent's place in the walk; kNoParent for a scene root
    uint32_t begin, end;
    Rect rect;
  };
  static constexpr uint32_t kNoParent = ~uint32_t{0};
  // The masks whose area holds an object: their union (what a renderer inside them is clipped
  // to), and what one outside them has cut out: round masks as ellipses, the others (and round
  // ones past a command's room) as their bounding rectangle. Rectangles are invalid when none.
  struct MaskCuts {
    Rect all{0, 0, -1, -1};
    Rect square{0, 0, -1, -1};
    Rect round[DrawCommand::kMaxRoundCuts];
    uint8_t roundCount = 0;
  };
  MaskCuts MasksAt(uint32_t object) const;
  void BuildWorld(const Camera& cam, std::vector<DrawCommand>& out);
  void SortSources(std::vector<DrawCommand>& out, size_t begin);

  std::vector<DrawSource*> sources_;
  // Kept between builds for their storage, so a steady frame draws without allocating.
  std::vector<DrawSource*> drawing_;
  std::vector<SortStep> steps_, path_;
  std::vector<WorldItem> items_;
  std::vector<MaskArea> masks_;
  std::vector<uint32_t> object_ends_;  // by place in the walk: the end of that object's subtree
  std::vector<std::pair<int64_t, uint32_t>> order_;
  std::vector<DrawCommand> sorted_;
};

}  // namespace eng
