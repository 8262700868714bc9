/*
 * Looks SNACK_ASSETS up afresh on each call; an empty value counts as unset.
 */
#include "engine/platform/asset_dir.h"

#include <cstdlib>

#ifndef SNACK_ASSET_DIR
#define SNACK_ASSET_DIR "assets"
#endif

namespace eng {

std::filesystem::path AssetDir() {
  if (const char* env = std::getenv("SNACK_ASSETS"); env && *env) return env;
  return SNACK_ASSET_DIR;
}

}  // namespace eng
