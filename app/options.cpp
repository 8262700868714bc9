/*
 * Turns argv into AppOptions with CLI11, checking values while parsing so that later code can rely
 * on them. The caller must look at exitCode first: when it is set, the program should end with
 * that code instead of running.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <ostream>

namespace app {

CommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                             std::ostream& err) {
  CommandLine result;
  // The flags write straight into the result, so an option that is not given keeps its default
  // from AppOptions.
  AppOptions& o = result.options;
  CLI::App cli{"snackstream: a casual game about a food streamer", "snackstream"};
  cli.add_flag("--headless", o.headless, "Run without a window on a simulated clock");
  cli.add_option("--data-dir", o.dataDir, "Folder for saved data");
  cli.add_option("--seconds", o.seconds, "Seconds to run (headless default 10)")
      ->check(CLI::NonNegativeNumber);
  // The lower bound of 1 matters: the run loops divide by fps to get the frame time.
  cli.add_option("--fps", o.fps, "Frames per second")->check(CLI::Range(1, 1000));
  // Unsigned parsing would wrap a negative seed silently.
  cli.add_option("--seed", o.seed, "Seed of the shared random")
      ->check(CLI::Validator(
          [](std::string& v) { return v.starts_with('-') ? "the seed cannot be negative" : ""; },
          ""));
  cli.add_option("--script", o.script, "Script of timed input and checks")
      ->check(CLI::ExistingFile);
  // Kept so that --screenshot-at can require it: a time without a file is a parse error.
  auto* shot = cli.add_option("--screenshot", o.screenshot, "PNG file to write");
  cli.add_option("--screenshot-at", o.screenshotAt, "Run time of the screenshot (default 1)")
      ->check(CLI::NonNegativeNumber)
      ->needs(shot);
  cli.add_option("--start-scene", o.startScene, "First scene");
  cli.add_option("--sdk-config", o.sdkConfig, "Simulated SDK configuration")
      ->check(CLI::ExistingFile);
  cli.add_option("--log-file", o.logFile, "Also write the log to this file");
  // main dereferences the parsed layout name without checking it, so this list must hold only
  // names that ParseHomeScreen accepts. The same goes for --job and ParseJob.
  cli.add_option("--home-screen", o.homeScreen, "Home screen layout (default: layout.json)")
      ->check(CLI::IsMember({"hub", "older"}));
  cli.add_option("--job", o.job, "Part-time job (default: layout.json)")
      ->check(CLI::IsMember({"toppings", "quiz"}));
  cli.add_flag("--simulated-clock", o.simulatedClock,
               "In a window, step the simulated clock of headless runs (1/fps a frame)");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // A help request also arrives as a ParseError, with code 0. The library's various error codes
    // are all folded into 2.
    int code = cli.exit(e, out, err);
    result.exitCode = code == 0 ? 0 : 2;
  }
  return result;
}

}  // namespace app
