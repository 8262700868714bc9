#pragma once
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace app {

// What the command line asks for. Empty strings mean "not given".
struct AppOptions {
  bool headless = false;  // asked for; a missing display also makes the run headless
  std::string dataDir;
  std::optional<double> seconds;  // headless default 10; a window runs until closed
  int fps = 60;
  uint64_t seed = 1;
  std::string script;
  std::string screenshot;
  double screenshotAt = 1;
  std::string startScene;  // default: "Loading" when registered, else "Placeholder"
  std::string sdkConfig;
  std::string logFile;
  std::string homeScreen;  // "hub" or "older"; default: assets/config/layout.json
  std::string job;         // "toppings" or "quiz"; default: assets/config/layout.json
  // A window steps the simulated clock as headless runs do, so a moment can be reproduced.
  bool simulatedClock = false;
};

constexpr double kDefaultHeadlessSeconds = 10;

struct CommandLine {
  AppOptions options;
  std::optional<int> exitCode;  // set when the program stops here (help, bad flag or value)
};

// Parses argv. Help goes to `out`; a bad flag or value writes the message to `err` and exits 2.
CommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                             std::ostream& err);

}  // namespace app
