/*
 * Ties a scratch folder's lifetime to an object, naming it from the tag, process id and object
 * address so that instances alive at once get different folders.
 */
#pragma once
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

// A fresh folder for one test's saves, removed afterwards.
struct TempDir {
  std::filesystem::path path;
  explicit TempDir(const std::string& tag) {
    path = std::filesystem::temp_directory_path() /
           ("snack-" + tag + "-" + std::to_string(::getpid()) + "-" +
            std::to_string(reinterpret_cast<uintptr_t>(this)));
    // An earlier process may have had the same id and address and left files behind.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~TempDir() { std::filesystem::remove_all(path); }
  // A copy would hold the same path, and the first destructor would delete the folder under the
  // other.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
};
