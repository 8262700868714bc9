#pragma once
#include <map>
#include <set>
#include <string>

namespace Framework {

// What a shader would read from a material: named integer properties, keywords and the render
// queue. Our renderer draws without shaders, so this only keeps the settings.
struct Material {
  std::map<std::string, int> ints;
  std::set<std::string> keywords;
  int renderQueue = -1;  // -1: the shader's own

  void SetInt(const std::string& name, int value) { ints[name] = value; }
  int GetInt(const std::string& name) const {
    auto it = ints.find(name);
    return it == ints.end() ? 0 : it->second;
  }
  bool HasProperty(const std::string& name) const { return ints.count(name) > 0; }
  void EnableKeyword(const std::string& k) { keywords.insert(k); }
  void DisableKeyword(const std::string& k) { keywords.erase(k); }
  bool IsKeywordEnabled(const std::string& k) const { return keywords.count(k) > 0; }
};

struct StandardShaderUtils {
  enum class BlendMode { Opaque = 0, Cutout = 1, Fade = 2, Transparent = 3 };
  // overrideZWrite -1 keeps the mode's own depth-write setting.
  static void ChangeRenderMode(Material* standardShaderMaterial, BlendMode blendMode,
                               int overrideZWrite = -1);
};

}  // namespace Framework
