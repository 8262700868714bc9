#pragma once
#include "app/options.h"

namespace app {

// True when a desktop session is reachable (DISPLAY or WAYLAND_DISPLAY set).
bool DisplayAvailable();

// Exit code of a run that found its data folder in use by another game (nothing was touched).
constexpr int kExitDataFolderInUse = 3;

// Start-up, the headless or desktop loop, then the quit sequence. Returns the exit code:
// 0 done, 1 a script check failed, 2 bad start-up input (nothing saved is touched),
// kExitDataFolderInUse another game runs on the data folder.
int Run(const AppOptions& options);

// The whole program: command line, then Run.
int Main(int argc, const char* const* argv);

}  // namespace app
