#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Standard alphabet, '=' padded. Decode is strict: wrong length, characters outside the alphabet
// (whitespace included), misplaced padding or non-zero pad bits are rejected.
struct Base64 {
  static std::string Encode(std::string_view bytes);
  static std::optional<std::string> Decode(std::string_view text);
};

// UTF-8 helpers. Valid means well-formed: no overlong forms, surrogates or values past U+10FFFF.
struct Utf8 {
  static bool IsValid(std::string_view s);
  // Code points; each byte of a malformed sequence counts as one.
  static size_t Length(std::string_view s);
  // `count` code points from code point `start` (clamped to the text).
  static std::string Substring(std::string_view s, size_t start,
                               size_t count = std::string_view::npos);
  // Malformed bytes decode to U+FFFD.
  static std::u32string ToU32(std::string_view s);
  // Values that are not code points encode as U+FFFD.
  static std::string FromU32(std::u32string_view s);
  static void Append(std::string& out, char32_t cp);
};

// Repeats `key` over `bytes` with XOR; applying it twice restores the input. An empty key
// returns the input unchanged. Hides save data from casual editing; it is not encryption.
std::string Xor(std::string_view bytes, std::string_view key);

}  // namespace eng
