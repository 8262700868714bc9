// Damaged road scripts: the parser never crashes; it refuses with "<file>:<line>: ..." or gives
// lines in time order that the player can run as they are.
#include <gtest/gtest.h>

#include <regex>

#include "app/script.h"
#include "engine/input/input.h"
#include "tests/support/fuzz.h"

TEST(ScriptFuzz, DamagedScriptsParseWellOrNameTheirLine) {
  // Two times, 1 and 3, appear twice: lines may share a time, which is why the order check below
  // accepts equal values.
  const std::string seed =
      "# a road\n"
      "at 0.5 tap 540 1500\nat 1 down 10 10\nat 1 move 20 20\nat 1.2 up 20 20\n"
      "at 2 drag 100 1000 900 1000 0.5\nat 3 back\nat 3 pause\nat 4 resume\n"
      "at 5 tap-object PlayButton\nat 6 expect-scene Home\nat 7 expect-text \"Coins 1,000\"\n"
      "at 9 quit\n";
  // regex_match needs the whole message to fit, and "." does not match a line break, so an error
  // that spills onto a second line fails too.
  const std::regex error(R"(^road\.txt:[0-9]+: .+)");
  fuzz::Mutator m(fuzz::Seed(11));
  const int runs = fuzz::Runs(3000);
  int good = 0, refused = 0;
  for (int run = 0; run < runs; ++run) {
    const std::string text = m.Bytes(seed);
    SCOPED_TRACE(text);
    app::ScriptParse r = app::ParseScript(text, "road.txt");
    if (!r.script) {
      ++refused;
      EXPECT_TRUE(std::regex_match(r.error, error)) << r.error;
      continue;
    }
    ++good;
    // Starting from 0 makes the first comparison reject a negative time as well.
    double last = 0;
    for (const app::ScriptLine& l : r.script->lines) {
      EXPECT_GE(l.at, last);
      last = l.at;
      for (eng::Vector2 p : {l.from, l.to}) {
        // Written as comparisons that must hold, so a NaN coordinate fails.
        EXPECT_TRUE(p.x >= 0 && p.x <= eng::kReferenceWidth && p.y >= 0 &&
                    p.y <= eng::kReferenceHeight);
      }
      if (l.op == app::ScriptOp::Drag) {
        EXPECT_GT(l.seconds, 0);
      }
      if (l.op == app::ScriptOp::TapObject || l.op == app::ScriptOp::ExpectScene ||
          l.op == app::ScriptOp::ExpectText) {
        EXPECT_FALSE(l.text.empty());
      }
    }
  }
  // Both floors keep the test from passing emptily: if the damage spoiled every script, or none,
  // one branch above would go unchecked.
  EXPECT_GT(good, 100);
  EXPECT_GT(refused, 100);
  std::printf("script fuzz: %d scripts parsed, %d refused\n", good, refused);
}
