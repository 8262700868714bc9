/*
 * Checks Base64, UTF-8 and XOR helpers on byte strings, using known results, round trips and
 * malformed input.
 */
#include <gtest/gtest.h>

#include "engine/platform/encoding.h"

using namespace eng;

TEST(Base64, KnownVectorsRoundTrip) {
  // The last raw value starts with a NUL, so its length is passed explicitly.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string("\0\xff\xfe", 3), "AP/+"},
  };
  for (const auto& [raw, enc] : cases) {
    EXPECT_EQ(Base64::Encode(raw), enc);
    EXPECT_EQ(Base64::Decode(enc), raw) << enc;
  }
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  EXPECT_EQ(Base64::Decode(Base64::Encode(all)), all);
}

// Unused low bits must be zero: "Zg==" is f, but the h in "Zh==" sets one of them. The URL-style -
// and _ are refused too.
TEST(Base64, RejectsMalformedText) {
  for (const char* bad : {"Zg", "Zg=", "Z===", "====", "Zg==Zg==", "Zm9v\n", "Zm 9", "Zm-v", "Zm_v",
                          "Zh==", "Zm9=", "=m9v", "Zm=v"}) {
    EXPECT_FALSE(Base64::Decode(bad)) << bad;
  }
}

TEST(Utf8, ValidationLengthAndSubstring) {
  const std::string viet =
      "Xin ch\xc3\xa0o \xe1\xba\xa1n \xf0\x9f\x8d\x9c";  // 3 widths of sequence
  EXPECT_TRUE(Utf8::IsValid(viet));
  EXPECT_EQ(Utf8::Length(viet), 13u);
  EXPECT_EQ(Utf8::Substring(viet, 4, 4), "ch\xc3\xa0o");
  EXPECT_EQ(Utf8::Substring(viet, 12), "\xf0\x9f\x8d\x9c");
  EXPECT_EQ(Utf8::Substring(viet, 20, 3), "");
  EXPECT_EQ(Utf8::FromU32(Utf8::ToU32(viet)), viet);
  EXPECT_EQ(Utf8::ToU32(viet).size(), 13u);

  // Covers stray and cut-off sequences, overlong forms, a surrogate, and a value above U+10FFFF.
  for (const char* bad : {"\x80", "\xc3", "\xc0\xaf", "\xe0\x80\xaf", "\xed\xa0\x80",
                          "\xf4\x90\x80\x80", "\xff", "a\xe1\xba"}) {
    EXPECT_FALSE(Utf8::IsValid(bad)) << Utf8::Length(bad);
  }
  // The literal is split because b is a hex digit and would join the \xff escape.
  EXPECT_EQ(Utf8::ToU32("a\xff"
                        "b"),
            U"a\uFFFDb");
  EXPECT_EQ(Utf8::Length("a\xe1\xba"), 3u) << "each stray byte counts once";
  EXPECT_EQ(Utf8::FromU32(std::u32string{0xD800, 0x110000}), "\xef\xbf\xbd\xef\xbf\xbd");
}

TEST(Xor, TwiceRestoresAndEmptyKeyIsIdentity) {
  // The explicit length keeps the NUL and what follows it.
  std::string data("save\0data", 9);
  std::string once = Xor(data, "k3y");
  EXPECT_NE(once, data);
  // The key repeats every three bytes, so index 3 uses k again.
  EXPECT_EQ(once[3], static_cast<char>('e' ^ 'k'));
  EXPECT_EQ(Xor(once, "k3y"), data);
  EXPECT_EQ(Xor(data, ""), data);
  EXPECT_EQ(Xor("", "k"), "");
}
