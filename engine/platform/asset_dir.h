#pragma once
#include <filesystem>

namespace eng {

// The folder the game's data files are read from: $SNACK_ASSETS when set, otherwise the
// source tree's assets folder the build was configured with.
std::filesystem::path AssetDir();

}  // namespace eng
