#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/draw_list.h"

namespace eng {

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
  std::vector<DrawSource*> sources_;
};

}  // namespace eng
