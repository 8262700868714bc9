#pragma once
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <iterator>
#include <ranges>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/routine.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/physics/physics2d.h"
#include "engine/platform/culture.h"
#include "engine/platform/random.h"
#include "engine/tween/ease.h"

namespace eng {
class CanvasGroup;
class Camera;
class RectTransform;
class SpriteRenderer;
struct Sprite;
}  // namespace eng

namespace Framework {
class MaterialSlots;
class SkinnedMeshStandIn;
}  // namespace Framework

// Static helpers the whole game calls: show/hide of canvas groups, uniform picks and shuffles,
// logging of caught errors, and small maths, time, tween, timing and ray-cast helpers. Every
// random draw comes from the run's shared generator, so runs replay from their seed.
class FrameWorkUtility {
 public:
  using Callback = std::function<void()>;

  // Show/hide: stops the group's tweens, fades its opacity to 1 or 0 over fadeTime (0: at once)
  // and switches its input blocking now. Interactability is left alone.
  static void SetActive(eng::CanvasGroup* canvasGroup, bool isActive, float fadeTime);
  // The design's name for a setter, not a query: opacity 1 or minAlpha at once, input blocking =
  // isVisible.
  static void IsVisible(eng::CanvasGroup* canvasGroup, bool isVisible, float minAlpha);

  // One element drawn uniformly. Raises std::out_of_range on an empty sequence.
  template <std::ranges::forward_range R>
  static std::ranges::range_value_t<R> PickRandom(const R& source) {
    auto n = static_cast<uint64_t>(std::ranges::distance(source));
    if (n == 0) throw std::out_of_range("PickRandom: the sequence contains no elements");
    auto it = std::ranges::begin(source);
    std::advance(it, static_cast<std::ptrdiff_t>(eng::Random::Shared().Below(n)));
    return *it;
  }
  template <typename T>
  static T PickRandom(std::initializer_list<T> source) {
    return PickRandom(std::span<const T>(source.begin(), source.size()));
  }
  // The first `count` elements of the sequence in random order (fewer when it is shorter).
  template <std::ranges::input_range R>
  static std::vector<std::ranges::range_value_t<R>> PickRandom(const R& source, int count) {
    auto out = Shuffle(source);
    if (count < 0) count = 0;
    if (out.size() > static_cast<size_t>(count)) out.resize(static_cast<size_t>(count));
    return out;
  }
  // Sequence form: a shuffled copy, drawn afresh on every call.
  template <std::ranges::input_range R>
  [[nodiscard]] static std::vector<std::ranges::range_value_t<R>> Shuffle(const R& source) {
    std::vector<std::ranges::range_value_t<R>> out(std::ranges::begin(source),
                                                   std::ranges::end(source));
    eng::Random::Shared().Shuffle(out);
    return out;
  }
  // List form: shuffles in place.
  template <typename T>
  static void Shuffle(std::vector<T>& list) {
    eng::Random::Shared().Shuffle(list);
  }
  // The design's name for a chance roll: true when a uniform value in 0..1 is at most target.
  static bool GetRating(float target);

  // Logs a caught error as "[Exception]<message>" at error level. Never raises.
  static void Log(const std::exception& excep) noexcept;

  // Geometry.
  static float sign(eng::Vector2 p1, eng::Vector2 p2, eng::Vector2 p3);
  // Points on an edge count as inside.
  static bool PointInTriangle(eng::Vector2 pt, eng::Vector2 v1, eng::Vector2 v2, eng::Vector2 v3);
  static eng::Vector3 WrapRotation(eng::Vector3 eulerAngles);
  static float WrapAngle(float angle);    // remainder by 360 (sign kept); above 180, minus 360
  static float UnwrapAngle(float angle);  // negative angles into [0, 360)

  // Renderer stand-ins: the sprite is the texture, the sprite colour the "_Color" property.
  static void ChangeTextureProp(eng::SpriteRenderer* renderer, const eng::Sprite* tex);
  static void ChangeColorProp(eng::SpriteRenderer* renderer, eng::Color color);
  static void SetColor(eng::SpriteRenderer* renderer, eng::Color color);
  // Smoothstep blend color1 -> color2 over duration; OnCompleted the frame after it ends.
  static eng::RoutineHandle LerpColor(eng::Component* host, eng::SpriteRenderer* renderer,
                                      eng::Color color1, eng::Color color2, float duration,
                                      Callback OnCompleted = {});
  // The same on a material renderer's stand-in: "_MainTex" and "_Color" of its property block.
  static void ChangeTextureProp(Framework::MaterialSlots* renderer, const eng::Sprite* tex);
  static void ChangeColorProp(Framework::MaterialSlots* renderer, eng::Color color);
  static void SetColor(Framework::MaterialSlots* renderer, eng::Color color);
  static eng::RoutineHandle LerpColor(eng::Component* host, Framework::MaterialSlots* renderer,
                                      eng::Color color1, eng::Color color2, float duration,
                                      Callback OnCompleted = {});
  // Replaces the material at index (std::out_of_range outside the list, which stays as it was).
  static void ChangeMaterial(Framework::MaterialSlots* rend, const std::string& mat, int index);
  static void ChangeMesh(Framework::SkinnedMeshStandIn* rend, const std::string& mesh);

  // Time. Dates are the engine's zone-less wall-clock date-times.
  static int64_t DateTimeToUnix(const eng::LocalDateTime& MyDateTime);
  // The local date-time of a Unix time (a fixed engine clock reads local time as UTC).
  static eng::LocalDateTime UnixTimeToDateTime(int64_t unixtime);
  // Date of `to` minus date of `from`, times of day ignored.
  static std::chrono::seconds GetTimeSpan(const eng::LocalDateTime& to,
                                          const eng::LocalDateTime& from);

  // Text.
  // Compact counts: "999", "12,000" (whole thousands above 10,000), "12M", "1B".
  static std::string ToString(int64_t num);
  static std::string ToPercent(double num, int digit);
  static std::string IntToBinaryString(int input, int stringLength);
  static std::string LogVector2(eng::Vector2 vector2);
  // The member named by value, ignoring case; names[i] names the member of value i. Raises
  // std::invalid_argument for a name that is not a member.
  template <typename T>
  static T ParseEnum(std::string_view value, std::span<const std::string_view> names) {
    return static_cast<T>(EnumIndex(value, names));
  }
  template <typename T>
  static T ToEnum(std::string_view value, std::span<const std::string_view> names) {
    return ParseEnum<T>(value, names);
  }

  // Timing on a host component (ends unrun when the host is disabled or destroyed).
  static eng::RoutineHandle OnEndOfFrame(eng::Component* host, Callback callback);
  static eng::RoutineHandle OnUpdate(eng::Component* host, Callback callback);
  static eng::RoutineHandle InUpdates(eng::Component* host, int updates, Callback callback);
  static eng::RoutineHandle OnFixedUpdate(eng::Component* host, Callback callback);
  static eng::RoutineHandle InFixedUpdates(eng::Component* host, int ticks, Callback callback);
  static eng::RoutineHandle InSeconds(eng::Component* host, float seconds, Callback callback);
  // Waits `seconds`, then every `interval` calls back while the host's object is active.
  static eng::RoutineHandle InSecondsInterval(eng::Component* host, float seconds, float interval,
                                              Callback callback);

  // Tweens.
  static void DoTransform(eng::Transform* tf, eng::Transform* target, float duration, float delay,
                          Callback OnCompleted = {});
  static void DoLocalTransform(eng::Transform* tf, eng::Transform* target, float duration,
                               float delay, Callback OnCompleted = {});
  static void DOPunchScaleEff(eng::Transform* target, float punch, eng::Ease ease);
  // Width of rtf = max * percent: at once when duration <= 0, else linearly on host.
  static void DOProgress(eng::RectTransform* rtf, float max, float percent, eng::Component* host,
                         float duration);

  static void SetLayerRecursively(eng::GameObject* obj, int layer);

  // Looking at a target in the plane: the transform turns about z until its right axis points at
  // the target, always the short way round. One step covers deltaTime * damping of the angle.
  static void SmoothLookAt(eng::Transform* tf, const eng::Transform* target, float damping);
  // Each frame t grows by deltaTime / duration and the turn covers t of the remaining angle, so
  // it faces the target once t reaches 1; OnCompleted the frame after. damping is not used.
  static eng::RoutineHandle SmoothLookAtInSeconds(eng::Component* host, eng::Transform* tf,
                                                  eng::Transform* target, float damping,
                                                  float duration, Callback OnCompleted = {});

  // Debug outline of the plane through position with that normal (a square as wide as the
  // normal is long, its diagonals and the normal), recorded with the gizmo lines; never drawn.
  static void DrawPlane(eng::Vector3 normal, eng::Vector3 position);

  // Cameras and visibility.
  static bool IsVisible(const eng::Camera* camera, eng::Vector3 position);
  static bool IsObjectVisible(const eng::Camera* camera, const eng::SpriteRenderer* renderer);

  // Rays toward points `distance` apart along point1 -> point2.
  static eng::RaycastHit2D MutipleRayCast(eng::Vector2 originPoint, eng::Vector2 point1,
                                          eng::Vector2 point2, float distance, uint32_t layerMask);
  static void MutipleRayCastAll(std::vector<eng::RaycastHit2D>& results, eng::Vector2 originPoint,
                                eng::Vector2 point1, eng::Vector2 point2, float distance,
                                uint32_t layerMask);

 private:
  static int EnumIndex(std::string_view value, std::span<const std::string_view> names);
};

namespace Framework {
using ::FrameWorkUtility;
}  // namespace Framework
