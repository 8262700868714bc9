/*
 * Stores editor annotations as plain data and provides small number ranges with interpolation. The
 * annotation types just keep their constructor arguments, except that ConditionalFieldAttribute
 * normalises its comparison texts. The ranged types carry a min and a max, which RangedExtensions
 * turns into a float for a given t.
 */
#pragma once
#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"

// Field annotations: plain values that keep what the scene editor would read. They do nothing in
// play.
namespace Framework {

struct ButtonMethodAttribute {
  enum class EDrawOrder { BeforeInspector = 0, AfterInspector = 1 };
  EDrawOrder drawOrder = EDrawOrder::AfterInspector;
  explicit ButtonMethodAttribute(EDrawOrder order = EDrawOrder::AfterInspector)
      : drawOrder(order) {}
};

template <typename T>
struct DropdownAttribute {
  // Taken by value and moved in, so a caller passing a temporary pays for no copy.
  std::vector<T> dropdownValues;
  explicit DropdownAttribute(std::vector<T> values) : dropdownValues(std::move(values)) {}
};

struct FoldoutAttribute {
  std::string name;
  bool foldEverything = false;
  explicit FoldoutAttribute(std::string name_, bool foldEverything_ = false)
      : name(std::move(name_)), foldEverything(foldEverything_) {}
};

// The bounds are kept as given; min is not checked against max.
struct MinMaxRangeAttribute {
  float min = 0, max = 1;
  MinMaxRangeAttribute(float min_, float max_) : min(min_), max(max_) {}
};

struct SeparatorAttribute {
  std::string title;
  bool withOffset = false;
  int colorIndex = 0;
  explicit SeparatorAttribute(std::string title_ = {}, bool withOffset_ = false,
                              int colorIndex_ = 0)
      : title(std::move(title_)), withOffset(withOffset_), colorIndex(colorIndex_) {}
};

// Shows a field only when another field's value matches one of compareValues (none, when
// inverse). Values are kept as upper-case texts; an absent value stays absent.
struct ConditionalFieldAttribute {
  std::string fieldToCheck;
  bool inverse = false;
  // nullopt means an absent value and stays distinct from an empty text.
  std::vector<std::optional<std::string>> compareValues;

  ConditionalFieldAttribute(std::string fieldToCheck_, bool inverse_ = false,
                            std::vector<std::optional<std::string>> compare = {})
      : fieldToCheck(std::move(fieldToCheck_)), inverse(inverse_) {
    for (auto& v : compare) {
      // "Idle" is stored as "IDLE", so whatever is compared with it must be upper-cased too. The
      // lambda takes unsigned char because std::toupper is undefined for negative values.
      if (v)
        std::transform(v->begin(), v->end(), v->begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
      compareValues.push_back(std::move(v));
    }
  }
};

// Both bounds default to 0, so an unset range yields 0.
struct RangedFloat {
  float min = 0, max = 0;
};
struct RangedInt {
  int min = 0, max = 0;
};

struct RangedExtensions {
  // For the range 2 to 6, t = 0.5 gives 4.
  static float LerpFromRange(RangedFloat ranged, float t) {
    return eng::mathf::Lerp(ranged.min, ranged.max, t);
  }
  // Lets t run outside 0 to 1: for the range 2 to 6, t = 1.5 gives 8.
  static float LerpFromRangeUnclamped(RangedFloat ranged, float t) {
    return eng::mathf::LerpUnclamped(ranged.min, ranged.max, t);
  }
  // The bounds are converted first and the result stays a float: 1 to 4 at t = 0.5 gives 2.5, so a
  // caller wanting a whole number must round it.
  static float LerpFromRange(RangedInt ranged, float t) {
    return eng::mathf::Lerp(static_cast<float>(ranged.min), static_cast<float>(ranged.max), t);
  }
  static float LerpFromRangeUnclamped(RangedInt ranged, float t) {
    return eng::mathf::LerpUnclamped(static_cast<float>(ranged.min), static_cast<float>(ranged.max),
                                     t);
  }
};

}  // namespace Framework

// Shows a field read-only in the editor.
struct ReadOnlyAttribute {};
