#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/platform/culture.h"
#include "engine/platform/json_record.h"
#include "engine/platform/random.h"

namespace eng {
class AnimationCurve;
class Camera;
class FrameAnimator;
struct FrameState;
class Image;
struct LayerMask;
struct RectOffset;
class RectTransform;
class Rigidbody2D;
class ScrollRect;
class SpriteRenderer;
}  // namespace eng

// Small operations on engine types, called with the extended value first.
namespace Framework {

enum class EStringMatchType {
  Exactly = 0,
  Exactly_IgnoreCase = 1,
  Contains = 2,
  Contains_IgnoreCase = 3
};

struct GameObjectExtension {
  // Activates or deactivates the component's object; returns the component so calls chain.
  template <typename T>
  static T* SetActive(T* t, bool isActive) {
    t->gameObject()->SetActive(isActive);
    return t;
  }
  template <typename T>
  static T* SetScale(T* t, eng::Vector3 scale) {
    t->transform()->set_localScale(scale);
    return t;
  }
  static void SetLayerRecursively(eng::GameObject* obj, int newLayer);
  static void SetActiveChilds(eng::GameObject* obj, bool value);
  // A template, not a scene object.
  static bool IsPrefab(const eng::GameObject* obj);
};

struct SpriteRendererExtension {
  static void SetAlpha(eng::SpriteRenderer* sr, float alpha);
  // Scales the sprite to fill the camera's view.
  static void FitCamera(eng::SpriteRenderer* sr, const eng::Camera* camera);
};

struct ImageExtension {
  static void SetAlpha(eng::Image* img, float alpha);
  // Keep the sprite's aspect; nothing happens without a sprite.
  static void SetSizeByWidth(eng::Image* img, float width);
  static void SetSizeByHeight(eng::Image* img, float height);
};

struct ColorExtension {
  static std::string ToHtmlStringRGB(eng::Color color);  // "RRGGBB"
  static eng::Color WithAlpha(eng::Color color, float alpha) {
    color.a = alpha;
    return color;
  }
};

struct TranformExtension {
  static void SetPosX(eng::Transform* tf, float value);
  static void SetPosY(eng::Transform* tf, float value);
  static void SetPosZ(eng::Transform* tf, float value);
  static void SetLocalPosX(eng::Transform* tf, float value);
  static void SetLocalPosY(eng::Transform* tf, float value);
  static void SetLocalPosZ(eng::Transform* tf, float value);
  static void SetEulerAngleX(eng::Transform* tf, float value);
  static void SetEulerAngleY(eng::Transform* tf, float value);
  static void SetEulerAngleZ(eng::Transform* tf, float value);
  static void SetLocalEulerAngleX(eng::Transform* tf, float value);
  static void SetLocalEulerAngleY(eng::Transform* tf, float value);
  static void SetLocalEulerAngleZ(eng::Transform* tf, float value);
  static void SetLocalScaleX(eng::Transform* tf, float value);
  static void SetLocalScaleY(eng::Transform* tf, float value);
  static void SetLocalScaleZ(eng::Transform* tf, float value);

  static void AddPosX(eng::Transform* tf, float value);
  static void AddPosY(eng::Transform* tf, float value);
  static void AddPosZ(eng::Transform* tf, float value);
  static void AddLocalPosX(eng::Transform* tf, float value);
  static void AddLocalPosY(eng::Transform* tf, float value);
  static void AddLocalPosZ(eng::Transform* tf, float value);
  static void AddEulerAngleX(eng::Transform* tf, float value);
  static void AddEulerAngleY(eng::Transform* tf, float value);
  static void AddEulerAngleZ(eng::Transform* tf, float value);
  static void AddLocalEulerAngleX(eng::Transform* tf, float value);
  static void AddLocalEulerAngleY(eng::Transform* tf, float value);
  static void AddLocalEulerAngleZ(eng::Transform* tf, float value);
  static void AddLocalScaleX(eng::Transform* tf, float value);
  static void AddLocalScaleY(eng::Transform* tf, float value);
  static void AddLocalScaleZ(eng::Transform* tf, float value);

  // All children, or only those whose object is itself active.
  static int GetChildCount(const eng::Transform* trans, bool includeInactive = true);
  // The nearest descendant (breadth first) whose name matches; never the parent itself.
  static eng::Transform* FindDeepChildBFS(eng::Transform* parent, std::string_view childName,
                                          EStringMatchType matchType = EStringMatchType::Exactly);
  static eng::Transform* FindDeepChildDFS(eng::Transform* parent, std::string_view childName,
                                          EStringMatchType matchType = EStringMatchType::Exactly);
  // Destroys the children, except one whose name matches exceptChildName (when not empty) or
  // that carries a component of the full type name exceptChildType (when not empty).
  static void DestroyAllChildren(eng::Transform* transform, std::string_view exceptChildType = {},
                                 std::string_view exceptChildName = {},
                                 EStringMatchType matchType = EStringMatchType::Exactly);
};

struct StringExtension {
  static bool IsMatchWith(std::string_view text, std::string_view comparedString,
                          EStringMatchType matchType);
  static bool Contains(std::string_view text, std::string_view comparedString, bool ignoreCase);
  // "playerHealth" -> "Player Health".
  static std::string SplitCamelCase(std::string_view camelCaseString);
  static std::string CapitalizeFirstChar(std::string_view input);
  // Invariant-culture float with surrounding white space, sign, point and exponent; 0 otherwise.
  static float TryParseToFloat(std::string_view text);
};

struct IListExtension {
  template <typename T>
  static bool IsNull(const std::vector<T>* list) {
    return list == nullptr;
  }
  template <typename T>
  static bool IsEmpty(const std::vector<T>& list) {
    return list.empty();
  }
  template <typename T>
  static bool IsNullOrEmpty(const std::vector<T>* list) {
    return !list || list->empty();
  }
  template <typename T>
  static bool IsNullOrEmpty(const std::vector<T>& list) {
    return list.empty();
  }
  template <typename T>
  static bool IsIndexOutOfList(const std::vector<T>& list, int index) {
    return index < 0 || index >= static_cast<int>(list.size());
  }
  template <typename T>
  static T& RandomItem(std::vector<T>& list) {
    if (list.empty()) throw std::out_of_range("Cannot select a random item from an empty list");
    return list[static_cast<size_t>(eng::Random::Shared().Below(list.size()))];
  }
  template <typename T>
  static T RemoveRandom(std::vector<T>& list) {
    if (list.empty()) throw std::out_of_range("Cannot remove a random item from an empty list");
    auto it = list.begin() + static_cast<std::ptrdiff_t>(eng::Random::Shared().Below(list.size()));
    T item = std::move(*it);
    list.erase(it);
    return item;
  }
  template <typename T>
  static void Shuffle(std::vector<T>& list) {
    for (size_t i = 0; i < list.size(); ++i)
      Swap(list, i, i + static_cast<size_t>(eng::Random::Shared().Below(list.size() - i)));
  }
  template <typename T>
  static void Swap(std::vector<T>& list, size_t i, size_t j) {
    using std::swap;
    swap(list[i], list[j]);
  }
};

struct DictionaryExtension {
  template <typename Map>
  static bool IsNullOrEmpty(const Map* dictionary) {
    return !dictionary || dictionary->empty();
  }
  template <typename Map>
  static std::vector<typename Map::key_type> GetKeysByValue(
      const Map& dictionary, const typename Map::mapped_type& value) {
    std::vector<typename Map::key_type> keys;
    for (const auto& [k, v] : dictionary)
      if (v == value) keys.push_back(k);
    return keys;
  }
  template <typename Map>
  static bool TryGetKeyByValue(const Map& dictionary, const typename Map::mapped_type& value,
                               typename Map::key_type& key) {
    for (const auto& [k, v] : dictionary)
      if (v == value) {
        key = k;
        return true;
      }
    key = typename Map::key_type{};
    return false;
  }
};

// Layer masks are 32-bit sets of layers 0..31. A layer number outside that range (such as -1 for
// a name no layer has) sets no bit.
struct LayerMaskHelper {
  static uint32_t Create(const std::vector<std::string>& layerNames) {
    return NamesToMask(layerNames);
  }
  static uint32_t Create(const std::vector<int>& layerNumbers) {
    return LayerNumbersToMask(layerNumbers);
  }
  static uint32_t NamesToMask(const std::vector<std::string>& layerNames);
  static uint32_t LayerNumbersToMask(const std::vector<int>& layerNumbers);
};

struct LayerMaskExtension {
  // 1 << mask read as a layer number; 0 outside 0..31.
  static uint32_t GetRaycastValue(uint32_t mask);
  static bool Contains(uint32_t mask, int layer);
  static uint32_t Inverse(uint32_t mask) { return ~mask; }
  static uint32_t AddToMask(uint32_t mask, const std::vector<std::string>& layerNames);
  static uint32_t RemoveFromMask(uint32_t mask, const std::vector<std::string>& layerNames);
  // Ascending; layers without a name are skipped.
  static std::vector<std::string> MaskToNames(uint32_t mask);
  static std::vector<int> MaskToNumbers(uint32_t mask);
  static std::string MaskToString(uint32_t mask, std::string_view delimiter = ", ");
};

struct RectTransformExtension {
  static void SetSizeByWidth(eng::RectTransform* rectTf, float width, float aspect);
  static void SetSizeByHeight(eng::RectTransform* rectTf, float height, float aspect);
  static void SetLeft(eng::RectTransform* rt, float left);
  static void SetRight(eng::RectTransform* rt, float right);
  static void SetTop(eng::RectTransform* rt, float top);
  static void SetBottom(eng::RectTransform* rt, float bottom);
  static void StretchFullParent(eng::RectTransform* rt);
};

struct RectExtension {
  // Touching edges count as intersecting.
  static bool Intersects(const eng::Rect& thisRectangle, const eng::Rect& otherRectangle);
};

struct ScrollRectExtension {
  // Normalized position that centres a point of the content (from its lower-left corner).
  static eng::Vector2 CalculateFocusedScrollPosition(const eng::ScrollRect* scrollView,
                                                     eng::Vector2 focusPoint);
  static eng::Vector2 CalculateFocusedScrollPosition(const eng::ScrollRect* scrollView,
                                                     const eng::RectTransform* item);
  static void FocusAtPoint(eng::ScrollRect* scrollView, eng::Vector2 focusPoint);
  static void FocusOnItem(eng::ScrollRect* scrollView, const eng::RectTransform* item);
};

struct RendererExtension {
  static bool IsVisibleFromCamera(const eng::SpriteRenderer* renderer, const eng::Camera* camera);
};

enum class AnimatorParameterType { Float = 0, Int = 1, Bool = 2, Trigger = 3 };

// Over frame animators, whose states are their clips. Their parameters are not declared: a bool,
// int or float exists once it has been set, a trigger once a transition uses it or while it is set.
struct AnimatorExtension {
  static bool HasParameterOfType(const eng::FrameAnimator* animator, std::string_view paramName,
                                 AnimatorParameterType paramType);
  // Names compare ignoring case.
  static bool ContainsAnimation(const eng::FrameAnimator* animator, std::string_view animationName);
  // That very state of this animator (as TryGetAnimation hands out).
  static bool ContainsAnimation(const eng::FrameAnimator* animator,
                                const eng::FrameState* animationClip);
  static bool TryGetAnimation(const eng::FrameAnimator* animator, std::string_view animationName,
                              const eng::FrameState*& animationClip);
};

// The body follows its transform on the next physics step.
struct RigidbodyExtention {
  static void SetPosX(eng::Rigidbody2D* rb, float value);
  static void SetPosY(eng::Rigidbody2D* rb, float value);
  static void SetPosZ(eng::Rigidbody2D* rb, float value);
  static void SetRotationX(eng::Rigidbody2D* rb, float value);
  static void SetRotationY(eng::Rigidbody2D* rb, float value);
  static void SetRotationZ(eng::Rigidbody2D* rb, float value);
};

struct ComponentExtension {
  // Adds to destination a copy of the component: its exact type and every field but the name.
  // The copy gets its own lifecycle calls. Each call adds one more; a transform copy takes the
  // place of destination's transform (an object has exactly one).
  static eng::Component* CopyComponent(const eng::Component* original,
                                       eng::GameObject* destination);
  template <typename T>
  requires std::is_base_of_v<eng::Component, T>
  static T* CopyComponent(const T* original, eng::GameObject* destination) {
    return static_cast<T*>(
        CopyComponent(static_cast<const eng::Component*>(original), destination));
  }
};

struct DateTimeExtension {
  // Same date, that time of day (the engine's date-times keep whole seconds).
  static eng::LocalDateTime ChangeTime(const eng::LocalDateTime& dateTime, int hours = 0,
                                       int minutes = 0, int seconds = 0, int milliseconds = 0);
};

struct VectorExtension {
  static float GetAngleInRadian(eng::Vector2 from, eng::Vector2 to);
  static float GetAngleInRadian(eng::Vector3 from, eng::Vector3 to);
  static float GetAngleInDegree(eng::Vector2 from, eng::Vector2 to);
  static float GetAngleInDegree(eng::Vector3 from, eng::Vector3 to);
  static float GetAngleInDegree(eng::Vector2 vector);
  // Positive angles turn from +x toward -y: (1, 0) by 90 gives (0, -1).
  static eng::Vector2 Rotate(eng::Vector2 v, float angle);
  static eng::Vector3 Rotate(eng::Vector3 v, float angle);
};

namespace type_detail {
template <typename T, typename... Ts>
inline constexpr bool kOneOf = (std::is_same_v<T, Ts> || ...);
template <template <typename...> class Generic, typename... Args>
std::true_type SpecializationBase(const Generic<Args...>*);
template <template <typename...> class Generic>
std::false_type SpecializationBase(const void*);
}  // namespace type_detail

// Type tests from the types themselves (templates; there are no runtime type descriptions).
struct TypeExtensions {
  // Base is T or one of its public bases.
  template <typename T, typename Base>
  static constexpr bool InheritsFrom() {
    return std::is_convertible_v<const volatile T*, const volatile Base*>;
  }
  // T, or one of its bases, is made from the template Generic.
  template <typename T, template <typename...> class Generic>
  static constexpr bool InheritsFrom() {
    return IsSubclassOfRawGeneric<T, Generic>();
  }
  // The object's own type is Base or derives from it.
  template <typename Base>
  static bool InheritsFrom(const eng::Object* obj) {
    return dynamic_cast<const Base*>(obj) != nullptr;
  }
  template <typename T, template <typename...> class Generic>
  static constexpr bool IsSubclassOfRawGeneric() {
    return decltype(type_detail::SpecializationBase<Generic>(
        static_cast<const T*>(nullptr)))::value;
  }

  // Whether the engine can keep a value of T: never for abstract types; otherwise records that
  // declare saved fields, engine objects, enumerations and the primitive and built-in types.
  template <typename T>
  static bool IsEngineSerializable() {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_abstract_v<U>) {
      return false;
    } else {
      return IsCustomSerializable<U>() || std::is_base_of_v<eng::Object, U> || std::is_enum_v<U> ||
             kPrimitive<U> || kBuiltIn<U>;
    }
  }

 private:
  template <typename T>
  static constexpr bool kPrimitive =
      type_detail::kOneOf<T, bool, uint8_t, int8_t, char, double, float, int32_t, uint32_t, int64_t,
                          uint64_t, int16_t, uint16_t, std::string>;
  template <typename T>
  static constexpr bool kBuiltIn =
      type_detail::kOneOf<T, eng::Vector2, eng::Vector3, eng::Rect, eng::Affine2, eng::Color,
                          eng::LayerMask, eng::AnimationCurve, eng::RectOffset>;

  // A record with at least one saved field, outside the platform's own namespace.
  template <typename T>
  static bool IsCustomSerializable() {
    if constexpr (!eng::json_detail::Record<T>) {
      return false;
    } else {
      if (InSystemNamespace<T>()) return false;
      if constexpr (std::is_default_constructible_v<T>) return !ToJson(T{}).empty();
      return true;
    }
  }
  template <typename T>
  static constexpr bool InSystemNamespace() {
    if constexpr (requires { T::kTypeName; }) {
      std::string_view full = T::kTypeName;
      size_t dot = full.rfind('.');
      return dot != std::string_view::npos && full.substr(0, dot).starts_with("System");
    }
    return false;
  }
};

}  // namespace Framework
