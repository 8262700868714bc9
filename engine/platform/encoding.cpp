/*
 * Converts between bytes and Base64, between UTF-8 and code points, and masks bytes with a
 * repeating key. The UTF-8 readers share DecodeOne, which judges one sequence at a time. IsValid
 * stops at its first failure, while the others step one byte past it and go on, so their counts
 * and offsets agree. Encoding goes through Append, which swaps values that are not code points for
 * the replacement character.
 */
#include "engine/platform/encoding.h"

#include <array>
#include <cstdint>

namespace eng {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeReverse() {
  std::array<int8_t, 256> r{};
  // -1 marks bytes outside the alphabet, '=' among them, so padding in the wrong place is rejected
  // by the same test as a stray character.
  for (auto& v : r) v = -1;
  for (int i = 0; i < 64; ++i) r[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
  return r;
}
constexpr auto kReverse = MakeReverse();

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one well-formed sequence at s[i]; returns its length, or 0 when malformed.
size_t DecodeOne(std::string_view s, size_t i, char32_t& cp) {
  auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = b(i);
  if (c < 0x80) {
    cp = c;
    return 1;
  }
  size_t len;
  // min is the smallest value that needs this length. The bytes C0 80 decode to 0, which is below
  // 0x80, and are refused as overlong.
  char32_t min;
  if ((c & 0xE0) == 0xC0) {
    len = 2, cp = c & 0x1F, min = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    len = 3, cp = c & 0x0F, min = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    len = 4, cp = c & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is malformed; the check also keeps the loop below in
  // bounds.
  if (i + len > s.size()) return 0;
  for (size_t k = 1; k < len; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

// Byte offset of code point `n` (or the end).
size_t OffsetOf(std::string_view s, size_t n) {
  size_t i = 0;
  char32_t cp;
  while (n > 0 && i < s.size()) {
    size_t len = DecodeOne(s, i, cp);
    // Stepping at least one byte guarantees that the loop ends.
    i += len ? len : 1;
    --n;
  }
  return i;
}

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  auto at = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[k])); };
  for (; i + 3 <= bytes.size(); i += 3) {
    uint32_t v = at(i) << 16 | at(i + 1) << 8 | at(i + 2);
    // Cuts 24 bits into four groups of six, highest first: "Man" is 0x4D616E and becomes "TWFu".
    for (int s = 18; s >= 0; s -= 6) out += kAlphabet[(v >> s) & 63];
  }
  size_t rest = bytes.size() - i;
  // One byte left gives two characters and "==", two give three and "=": "M" becomes "TQ==".
  if (rest) {
    uint32_t v = at(i) << 16 | (rest == 2 ? at(i + 1) << 8 : 0);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
  // Empty text passes and decodes to an empty string, not to nullopt.
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    bool last = i + 4 == text.size();
    size_t pad = 0;
    if (last) {
      if (text[i + 3] == '=') ++pad;
      // A third '=' counts as padding only when the fourth is one too, so "TQ=A" fails at the
      // table lookup.
      if (pad && text[i + 2] == '=') ++pad;
    }
    uint32_t v = 0;
    for (size_t k = 0; k < 4; ++k) {
      // Padding adds zero bits, which keeps the real bits in their usual places in v.
      int d = k < 4 - pad ? kReverse[static_cast<unsigned char>(text[i + k])] : 0;
      if (d < 0) return std::nullopt;
      v = v << 6 | static_cast<uint32_t>(d);
    }
    // Bits under the padding must be zero, so every byte string has one encoding.
    if ((pad == 1 && (v & 0xFF)) || (pad == 2 && (v & 0xFFFF))) return std::nullopt;
    out += static_cast<char>(v >> 16);
    if (pad < 2) out += static_cast<char>((v >> 8) & 0xFF);
    if (pad < 1) out += static_cast<char>(v & 0xFF);
  }
  return out;
}

bool Utf8::IsValid(std::string_view s) {
  char32_t cp;
  for (size_t i = 0; i < s.size();) {
    size_t len = DecodeOne(s, i, cp);
    if (!len) return false;
    i += len;
  }
  return true;
}

size_t Utf8::Length(std::string_view s) {
  size_t n = 0;
  char32_t cp;
  for (size_t i = 0; i < s.size(); ++n) {
    size_t len = DecodeOne(s, i, cp);
    i += len ? len : 1;
  }
  return n;
}

std::string Utf8::Substring(std::string_view s, size_t start, size_t count) {
  size_t from = OffsetOf(s, start);
  // A start past the end gives an offset equal to the size, which substr accepts, so the result is
  // empty.
  std::string_view tail = s.substr(from);
  return std::string(tail.substr(0, OffsetOf(tail, count)));
}

std::u32string Utf8::ToU32(std::string_view s) {
  std::u32string out;
  char32_t cp;
  for (size_t i = 0; i < s.size();) {
    size_t len = DecodeOne(s, i, cp);
    out += len ? cp : kReplacement;
    i += len ? len : 1;
  }
  return out;
}

void Utf8::Append(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string Utf8::FromU32(std::u32string_view s) {
  std::string out;
  // One byte per code point is the minimum; longer encodings make the string grow.
  out.reserve(s.size());
  for (char32_t cp : s) Append(out, cp);
  return out;
}

std::string Xor(std::string_view bytes, std::string_view key) {
  std::string out(bytes);
  // Without this return the modulo below would divide by zero.
  if (key.empty()) return out;
  for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char>(out[i] ^ key[i % key.size()]);
  return out;
}

}  // namespace eng
