#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace Framework {

struct Ray {
  eng::Vector3 origin;
  eng::Vector3 direction;
};

struct Bounds {
  eng::Vector3 center;
  eng::Vector3 size;
};

// Debug drawing. Nothing of it reaches the screen: the lines and gizmo shapes of the current frame
// are recorded so tools and tests can read them; a new frame starts a new record.
class GizmosDrawer {
 public:
  struct Line {
    eng::Vector3 start, end;
    eng::Color color;
    float duration = 0;
    bool depthTest = true;
  };
  struct Gizmo {
    enum class Kind { Point, SolidCube, WireCube } kind;
    eng::Vector3 center, size;
    eng::Color color;
  };

  static void DrawArrow(eng::Vector3 origin, eng::Vector3 direction, float arrowLength,
                        float arrowHeadLength = 0.2f, eng::Color color = {0, 0, 0, 0});
  static void DrawCross(eng::Vector3 spot, float crossSize, eng::Color color);
  static void DrawArrowEnd(eng::Vector3 arrowEndPosition, eng::Vector3 direction, eng::Color color,
                           float arrowHeadLength = 0.25f, float arrowHeadAngle = 40.0f);
  // Outline of a rectangle centred at position.
  static void DrawRectangle(eng::Vector3 position, eng::Vector2 size, eng::Color color);
  static void DrawRectangle(eng::Rect rectangle, eng::Color color);
  static void DrawHandlesBounds(Bounds bounds, eng::Color color);
  static void DrawSolidRectangle(eng::Vector3 position, eng::Vector2 size, eng::Color borderColor,
                                 eng::Color solidColor);
  static void DrawPoint(eng::Vector3 position, float size, eng::Color color);
  static void DrawRay(Ray ray, float length, eng::Color color, float duration = 0,
                      bool depthTest = true);
  static void DrawGizmoPoint(eng::Vector3 position, float size, eng::Color color);
  // Edges of a cube of `size` around position.
  static void DrawCube(eng::Vector3 position, eng::Color color, eng::Vector3 size);
  static void DrawGizmoCube(const eng::Transform* transform, eng::Vector3 offset,
                            eng::Vector3 cubeSize, bool wireOnly);

  static const std::vector<Line>& Lines() { return _lines; }
  static const std::vector<Gizmo>& Gizmos() { return _gizmos; }
  static void Clear() {
    _lines.clear();
    _gizmos.clear();
  }

 private:
  static void AddLine(eng::Vector3 start, eng::Vector3 end, eng::Color color, float duration = 0,
                      bool depthTest = true);
  static void StartRecordIfNewFrame();
  static inline int64_t _frame = -1;
  static inline std::vector<Line> _lines;
  static inline std::vector<Gizmo> _gizmos;
};

}  // namespace Framework
