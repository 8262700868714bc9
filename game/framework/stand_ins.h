#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace eng {
struct Sprite;
}

// Our renderer draws sprites without materials, meshes or shaders. Objects that would carry
// those keep them here, so code that swaps them has something to act on; nothing is drawn from it.
namespace Framework {

// Per-renderer overrides of material properties, by property name ("_Color", "_MainTex").
struct MaterialPropertyBlock {
  std::map<std::string, eng::Color> colors;
  std::map<std::string, const eng::Sprite*> textures;
};

// The material list of a renderer (material names, by slot) and its property overrides.
class MaterialSlots : public eng::Component {
  ENG_COMPONENT(MaterialSlots, "Framework.MaterialSlots")
 public:
  std::vector<std::string> materials;
  MaterialPropertyBlock propertyBlock;

  bool IsPassive() const override { return true; }
};

// The mesh a skinned renderer would deform, by name.
class SkinnedMeshStandIn : public eng::Component {
  ENG_COMPONENT(SkinnedMeshStandIn, "Framework.SkinnedMeshStandIn")
 public:
  std::string sharedMesh;

  bool IsPassive() const override { return true; }
};

}  // namespace Framework
