#pragma once
#include "engine/core/engine.h"

namespace GameScenes {

// Stands in for a scene not built yet: shows the character in the home only and shows the balance.
class PlaceholderScene : public eng::Component {
  ENG_COMPONENT(PlaceholderScene, "GameScenes.PlaceholderScene")
 public:
  bool _showCharacter = false;
  void Start() override;
};

}  // namespace GameScenes
