/*
 * Tests app::ParseCommandLine through its results: the options, the exit code and the text written
 * to the two streams. Parse builds an argument vector as main would receive it and gathers all
 * three in a Parsed. An unset exit code means the options were accepted, 2 a bad command line and
 * 0 a request for help.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "app/options.h"

using app::AppOptions;

namespace {

struct Parsed {
  app::CommandLine cl;
  std::string out, err;
};

Parsed Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "snackstream");
  std::vector<const char*> argv;
  // The pointers borrow from `args`, which must not change or go away until the parse is done.
  for (auto& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  Parsed p{app::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out, err), {}, {}};
  // The streams are read after the call, so the texts start empty in the initialiser above.
  p.out = out.str();
  p.err = err.str();
  return p;
}

// A file that exists, for the options that insist on one.
const char* kExisting = "/proc/self/status";

}  // namespace

TEST(CommandLine, DefaultsWhenNothingIsGiven) {
  Parsed p = Parse({});
  ASSERT_FALSE(p.cl.exitCode);
  const AppOptions& o = p.cl.options;
  EXPECT_FALSE(o.headless);
  // No run length is set by default, unlike fps and the screenshot time, which carry values.
  EXPECT_FALSE(o.seconds);
  EXPECT_EQ(o.fps, 60);
  EXPECT_EQ(o.screenshotAt, 1.0);
  EXPECT_TRUE(o.startScene.empty());
  EXPECT_TRUE(o.dataDir.empty());
}

TEST(CommandLine, GoodFlags) {
  struct Case {
    std::vector<std::string> args;
    std::function<void(const AppOptions&)> check;
  };
  const Case cases[] = {
      {{"--headless", "--seconds", "5", "--fps", "30", "--seed", "42"},
       [](const AppOptions& o) {
         EXPECT_TRUE(o.headless);
         EXPECT_EQ(o.seconds, 5.0);
         EXPECT_EQ(o.fps, 30);
         EXPECT_EQ(o.seed, 42u);
       }},
      {{"--screenshot", "shot.png"},
       [](const AppOptions& o) {
         EXPECT_EQ(o.screenshot, "shot.png");
         EXPECT_EQ(o.screenshotAt, 1.0);
       }},
      {{"--screenshot", "s.png", "--screenshot-at", "2.5"},
       [](const AppOptions& o) { EXPECT_EQ(o.screenshotAt, 2.5); }},
      {{"--data-dir", "/tmp/d", "--start-scene", "Home", "--log-file", "run.log"},
       [](const AppOptions& o) {
         EXPECT_EQ(o.dataDir, "/tmp/d");
         EXPECT_EQ(o.startScene, "Home");
         EXPECT_EQ(o.logFile, "run.log");
       }},
      {{"--script", kExisting, "--sdk-config", kExisting},
       [](const AppOptions& o) {
         EXPECT_EQ(o.script, kExisting);
         EXPECT_EQ(o.sdkConfig, kExisting);
       }},
      {{"--seconds=0.5"}, [](const AppOptions& o) { EXPECT_EQ(o.seconds, 0.5); }},
      {{"--home-screen", "older", "--job", "quiz"},
       [](const AppOptions& o) {
         EXPECT_EQ(o.homeScreen, "older");
         EXPECT_EQ(o.job, "quiz");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    Parsed p = Parse(c.args);
    // ASSERT ends the whole test at the first refused case; the message then shows what the parser
    // wrote.
    ASSERT_FALSE(p.cl.exitCode) << p.err;
    EXPECT_TRUE(p.err.empty());
    c.check(p.cl.options);
  }
}

TEST(CommandLine, BadFlagsOrValuesExitWithTwoAndAMessage) {
  // Each row has one fault: an unknown flag, a value missing, malformed or out of range, a flag
  // without its partner, a missing file, or a stray word. "Quiz" fails where "quiz" passes above,
  // so case matters.
  const std::vector<std::string> cases[] = {
      {"--bogus"},
      {"--fps", "0"},
      {"--fps", "sixty"},
      {"--fps"},
      {"--seconds", "-1"},
      {"--seconds", "ten"},
      {"--seed", "x"},
      {"--seed", "-3"},
      {"--screenshot-at", "2"},  // without --screenshot
      {"--script", "/no/such/script.txt"},
      {"--sdk-config", "/no/such/sdk.json"},
      {"--home-screen", "classic"},
      {"--job", "Quiz"},
      {"stray"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    Parsed p = Parse(args);
    // Must be an ASSERT, since the next line dereferences exitCode.
    ASSERT_TRUE(p.cl.exitCode);
    EXPECT_EQ(*p.cl.exitCode, 2);
    EXPECT_FALSE(p.err.empty());
    EXPECT_TRUE(p.out.empty());
  }
}

TEST(CommandLine, HelpExitsZeroListingTheFlags) {
  Parsed p = Parse({"--help"});
  ASSERT_TRUE(p.cl.exitCode);
  EXPECT_EQ(*p.cl.exitCode, 0);
  EXPECT_NE(p.out.find("--screenshot-at"), std::string::npos);
}
