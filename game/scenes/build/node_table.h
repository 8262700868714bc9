#pragma once
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/scenes/build/ui_build.h"

namespace GameScenes::ui {

// One row of a scene's look: a rectangle and the name of its parent row ("" for the root).
struct Row {
  std::string parent;
  Node node;
};

// The look of a screen as a table, built apart from the wiring: rows are made in order under
// `root` (a parent row must come before its children) and found by name afterwards.
class NodeTable {
 public:
  NodeTable(eng::Transform* root, std::span<const Row> rows) : root_(root) {
    for (const Row& row : rows) {
      eng::Transform* parent = row.parent.empty() ? root : Get(row.parent);
      rects_[row.node.name] = Rect(parent, row.node);
    }
  }
  // The row's rectangle; a name the table lacks is a builder fault.
  eng::RectTransform* Get(std::string_view name) const {
    auto it = rects_.find(name);
    if (it == rects_.end())
      throw std::logic_error("node table has no row '" + std::string(name) + "'");
    return it->second;
  }
  eng::RectTransform* operator[](std::string_view name) const { return Get(name); }
  eng::GameObject* Object(std::string_view name) const { return Get(name)->gameObject(); }
  eng::Transform* root() const { return root_; }

 private:
  eng::Transform* root_;
  std::map<std::string, eng::RectTransform*, std::less<>> rects_;
};

}  // namespace GameScenes::ui
