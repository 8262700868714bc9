/*
 * Checks, measures and deletes files through std::filesystem, and cleans up names without touching
 * the disk. A missing path is ordinary input: it is not valid, has size 0, and is deleted without
 * a warning.
 */
#include "game/framework/utilities/file_utils.h"

#include <cctype>
#include <system_error>

#include "engine/core/log.h"

namespace Framework {

namespace fs = std::filesystem;

bool FileUtils::IsValidFile(const fs::path& filePath) {
  std::error_code ec;
  // On failure file_size returns the largest possible value, which passes the > 0 test, so the
  // error code must be checked after it.
  return fs::is_regular_file(filePath, ec) && fs::file_size(filePath, ec) > 0 && !ec;
}

std::string FileUtils::GetValidFileName(std::string_view fileName) {
  auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!fileName.empty() && isSpace(fileName.front())) fileName.remove_prefix(1);
  while (!fileName.empty() && isSpace(fileName.back())) fileName.remove_suffix(1);
  std::string out;
  for (char c : fileName) {
    unsigned char u = static_cast<unsigned char>(c);
    // The range test drops non-ASCII bytes whatever the locale. " my file-1.txt " becomes
    // "myfile1.txt", and a name with no permitted characters becomes empty.
    if (u < 0x80 && (std::isalnum(u) || c == '_' || c == '.')) out += c;  // spaces go too
  }
  return out;
}

void FileUtils::DeleteDirectory(const fs::path& targetDir) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(targetDir, ec)) {
    // is_directory follows links, so the symlink test keeps the recursion out of a linked folder;
    // only the link is removed.
    if (entry.is_directory(ec) && !entry.is_symlink(ec)) {
      DeleteDirectory(entry.path());
    } else {
      fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, ec);
      fs::remove(entry.path(), ec);
    }
  }
  // Comes last because remove deletes a folder only when it is empty. A false result without an
  // error means it was already gone.
  if (!fs::remove(targetDir, ec) && ec)
    eng::Log::Warning("Could not delete the folder {}: {}", targetDir.string(), ec.message());
}

uint64_t FileUtils::GetDirectorySize(const fs::path& target_dir) {
  std::error_code ec;
  uint64_t total = 0;
  for (auto it = fs::recursive_directory_iterator(target_dir, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    // Kept apart from the walk's own error code, so a file whose size cannot be read is left out
    // without ending the loop.
    std::error_code fileEc;
    if (it->is_regular_file(fileEc)) {
      auto size = it->file_size(fileEc);
      if (!fileEc) total += size;
    }
  }
  return total;
}

}  // namespace Framework
