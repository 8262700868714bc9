#pragma once
#include <array>
#include <string_view>

// The character's animations; a value's name is the animation's name in the skeleton data.
enum class EAnimationSkeletonType {
  eat = 0,
  happy = 1,
  happy2 = 2,
  hungry = 3,
  idle = 4,
  look_food = 5,
  ready_to_eat = 6,
  sour = 7,
  sour2 = 8,
  spicy = 9,
  suprise = 10,
  suprise2 = 11,
  drink = 12,
  eat2 = 13,
  eat3 = 14,
  eat4 = 15,
  eat5 = 16,
  eat6 = 17,
  eat7 = 18,
  eat8 = 19,
  eat9 = 20,
  eat10 = 21,
};

inline constexpr std::array<std::string_view, 22> kAnimationSkeletonNames = {
    "eat",   "happy", "happy2",  "hungry",   "idle",  "look_food", "ready_to_eat", "sour",
    "sour2", "spicy", "suprise", "suprise2", "drink", "eat2",      "eat3",         "eat4",
    "eat5",  "eat6",  "eat7",    "eat8",     "eat9",  "eat10"};

// The animation name of a value ("" when out of range).
constexpr std::string_view AnimationName(EAnimationSkeletonType type) {
  auto i = static_cast<size_t>(type);
  return i < kAnimationSkeletonNames.size() ? kAnimationSkeletonNames[i] : std::string_view{};
}
