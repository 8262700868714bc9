#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Framework {

// An enumeration's members in declaration order. A type opts in with a specialisation:
//   template <> struct EnumMembers<EColor> {
//     static constexpr EnumMember<EColor> list[] = {{EColor::Red, "Red"}, {EColor::Blue, "Blue"}};
//   };
template <typename T>
struct EnumMember {
  T value;
  std::string_view name;
};
template <typename T>
struct EnumMembers;

struct EnumHelper {
  template <typename T>
  static std::map<int, std::string> ConvertToDictionaryKeyInt() {
    std::map<int, std::string> out;
    for (const auto& m : EnumMembers<T>::list) out.emplace(static_cast<int>(m.value), m.name);
    return out;
  }
  template <typename T>
  static std::map<std::string, int> ConvertToDictionaryKeyString() {
    std::map<std::string, int> out;
    for (const auto& m : EnumMembers<T>::list) out.emplace(m.name, static_cast<int>(m.value));
    return out;
  }
  template <typename T>
  static std::vector<int> ConvertToListInt() {
    std::vector<int> out;
    for (const auto& m : EnumMembers<T>::list) out.push_back(static_cast<int>(m.value));
    return out;
  }
};

}  // namespace Framework
