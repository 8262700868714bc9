#pragma once
// A small seeded mutator for the loaders' fuzz tests: byte-level damage (flips, cuts, inserted
// tokens) and, for JSON, damage to the tree (a value of another type, a key in another case, a
// null in a list, a dropped key), so both the parser and the readers behind it are reached.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace fuzz {

// CI runs each fuzz test briefly; SNACK_FUZZ_SCALE=N runs N times as many inputs and
// SNACK_FUZZ_SEED=S draws other ones, for a longer hunt by hand.
inline int Runs(int base) {
  const char* v = std::getenv("SNACK_FUZZ_SCALE");
  int scale = v ? std::atoi(v) : 1;
  return base * (scale > 0 ? scale : 1);
}
inline uint32_t Seed(uint32_t base) {
  const char* v = std::getenv("SNACK_FUZZ_SEED");
  return v ? base ^ static_cast<uint32_t>(std::strtoul(v, nullptr, 10)) : base;
}

class Mutator {
 public:
  explicit Mutator(uint32_t seed) : rng_(seed) {}

  size_t Below(size_t n) {
    return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(rng_);
  }
  bool Chance(int percent) { return static_cast<int>(Below(100)) < percent; }

  // One to four byte-level changes.
  std::string Bytes(std::string s) {
    static const char* kTokens[] = {"null",        "\"",   "{",    "}",     "[",
                                    "]",           ",",    ":",    "1e999", "-0",
                                    "\\u0000",     "\xff", "\xc3", "true",  "18446744073709551616",
                                    "\"\\ud800\"", " ",    "\n",   "#",     "at",
                                    "9999999"};
    for (size_t n = 1 + Below(4); n > 0; --n) {
      size_t at = Below(s.size() + 1);
      switch (Below(6)) {
        case 0:
          if (!s.empty()) s[Below(s.size())] ^= static_cast<char>(1 << Below(8));
          break;
        case 1:
          s.insert(at, kTokens[Below(std::size(kTokens))]);
          break;
        case 2:
          s.erase(at, Below(8));
          break;
        case 3:
          s.resize(at);  // cut short, as a torn write would
          break;
        case 4:
          if (!s.empty()) s.insert(at, s.substr(Below(s.size()), Below(16)));
          break;
        default:
          s.insert(at, 1, static_cast<char>(Below(256)));
          break;
      }
    }
    return s;
  }

  // One to three changes to the tree, written back compactly.
  std::string Tree(nlohmann::ordered_json j) {
    for (size_t n = 1 + Below(3); n > 0; --n) MutateSomewhere(j);
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }

  // Tree changes to well-formed JSON, byte changes otherwise (and sometimes anyway).
  std::string Any(const std::string& json) {
    auto j = nlohmann::ordered_json::parse(json, nullptr, false);
    if (!j.is_discarded() && Chance(60)) return Tree(std::move(j));
    return Bytes(json);
  }

 private:
  nlohmann::ordered_json RandomValue(int depth = 0) {
    switch (Below(depth > 1 ? 7 : 9)) {
      case 0:
        return nullptr;
      case 1:
        return Chance(50);
      case 2:
        return static_cast<int64_t>(Below(2000)) - 1000;
      case 3:
        return 4294967296.0 * static_cast<double>(Below(100000));
      case 4:
        return 0.5 * static_cast<double>(Below(10));
      case 5:
        return std::string(Below(6), 'a' + static_cast<char>(Below(26)));
      case 6:
        return "500";
      case 7: {
        nlohmann::ordered_json a = nlohmann::ordered_json::array();
        for (size_t i = Below(4); i > 0; --i) a.push_back(RandomValue(depth + 1));
        return a;
      }
      default: {
        nlohmann::ordered_json o = nlohmann::ordered_json::object();
        for (size_t i = Below(3); i > 0; --i) o["k" + std::to_string(i)] = RandomValue(depth + 1);
        return o;
      }
    }
  }

  static std::string FlipCase(std::string k) {
    for (char& c : k) {
      if (c >= 'a' && c <= 'z') {
        c = static_cast<char>(c - 32);
        break;
      }
      if (c >= 'A' && c <= 'Z') {
        c = static_cast<char>(c + 32);
        break;
      }
    }
    return k;
  }

  void MutateSomewhere(nlohmann::ordered_json& j) {
    // Walk down a random path, sometimes stopping early.
    nlohmann::ordered_json* at = &j;
    while ((at->is_object() || at->is_array()) && !at->empty() && Chance(60)) {
      auto it = at->begin();
      std::advance(it, static_cast<std::ptrdiff_t>(Below(at->size())));
      at = &it.value();
    }
    if (at->is_object() && !at->empty() && Chance(50)) {
      auto it = at->begin();
      std::advance(it, static_cast<std::ptrdiff_t>(Below(at->size())));
      std::string key = it.key();
      nlohmann::ordered_json v = it.value();
      at->erase(key);
      if (Chance(60)) (*at)[FlipCase(key)] = std::move(v);  // else the key is just gone
      return;
    }
    if (at->is_array() && Chance(50)) {
      at->insert(at->begin() + static_cast<std::ptrdiff_t>(Below(at->size() + 1)),
                 Chance(50) ? nlohmann::ordered_json(nullptr) : RandomValue(1));
      return;
    }
    *at = RandomValue();
  }

  std::mt19937 rng_;
};

}  // namespace fuzz
