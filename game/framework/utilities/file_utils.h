#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Framework {

struct FileUtils {
  // The file exists and is not empty.
  static bool IsValidFile(const std::filesystem::path& filePath);
  // Trimmed, only letters, digits, underscores and dots kept.
  static std::string GetValidFileName(std::string_view fileName);
  // Deletes the folder with everything in it, read-only files included.
  static void DeleteDirectory(const std::filesystem::path& targetDir);
  // Bytes of every file below the folder; 0 when it does not exist.
  static uint64_t GetDirectorySize(const std::filesystem::path& target_dir);
};

}  // namespace Framework
