#pragma once
#include <initializer_list>
#include <string_view>

namespace GameScenes {

// One reference a scene builder must set on a component.
struct Wire {
  std::string_view name;
  bool set;
  template <class T>
  Wire(std::string_view n, const T& ref) : name(n), set(static_cast<bool>(ref)) {}
};

// Complain once, then trust: a component calls this in its creation hook with every reference
// its builder must set. Each missing one is logged as "<Owner>: '<name>' not wired"; returns
// whether all are set. Scene tests fail on any such line.
bool CheckWired(std::string_view owner, std::initializer_list<Wire> wires);

inline constexpr std::string_view kNotWired = "' not wired";

}  // namespace GameScenes
