#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// What one read found. `error` is ready to print ("Permission denied", "larger than 1 MiB").
struct FileRead {
  // NotRegular: a folder, a pipe or a device where a file should be.
  enum class Status { Ok, Missing, Unreadable, TooLarge, NotRegular };
  Status status = Status::Missing;
  std::string bytes;  // the content when Ok
  std::string error;  // empty when Ok or Missing
  bool ok() const { return status == Status::Ok; }
  // Bytes that are there but cannot be taken: saved data is set aside rather than kept unwritten.
  bool unusable() const { return status == Status::TooLarge || status == Status::NotRegular; }
};

// Saved data and content files are read up to this by default: a larger one is refused unread.
inline constexpr size_t kMaxDataFileBytes = size_t{4} << 20;

struct FileReadOptions {
  // A file longer than this is refused (TooLarge): a regular file by its size, before anything
  // is read; a pipe or a device after one byte past it.
  size_t maxBytes = kMaxDataFileBytes;
  // Refuse anything but a regular file (a folder, a pipe, a device) without waiting on it.
  bool regularOnly = true;
};

// File helpers for save data. Nothing here throws; failures are logged once and reported.
struct Files {
  using Path = std::filesystem::path;

  // Whole file as bytes, or nullopt when it is missing or unreadable.
  static std::optional<std::string> ReadAll(const Path& path);
  // Reads a file and says why when it could not: missing is told apart from unreadable.
  static FileRead Read(const Path& path, const FileReadOptions& options = {});
  // Writes a temp file with a name of its own beside the target (created exclusively, never
  // through a symlink), syncs it, renames it into place and syncs the folder. On failure one error
  // line is logged, the temp file is removed and the old file is untouched.
  static bool WriteAtomic(const Path& path, std::string_view bytes);
  // Removes temp files that an interrupted WriteAtomic left in `dir`; returns how many.
  static int RemoveStaleTemps(const Path& dir);
  static bool Exists(const Path& path);
  // True when the file is gone afterwards (missing counts as removed).
  static bool Remove(const Path& path);
  // Creates the missing folders of `dir`, syncing each new one into its parent.
  static bool CreateDirectories(const Path& dir);
  // Regular files directly in `dir`, sorted by name; `extension` (".json") filters when given.
  static std::vector<Path> ListFiles(const Path& dir, std::string_view extension = {});
  // Renames a bad file to `<name>.<reason>-<n>` (first free n from 1) beside it, keeping its
  // bytes for inspection. Returns the new path, or nullopt (logged) when it could not be moved.
  static std::optional<Path> SetAside(const Path& path, std::string_view reason = "corrupt");

  // While one lives on this thread, WriteAtomic leaves the folder's sync to the batch's end,
  // where one fsync of each folder covers all of the batch's renames. Nested batches join the
  // outermost.
  class FolderSyncBatch {
   public:
    FolderSyncBatch();
    ~FolderSyncBatch();
    FolderSyncBatch(const FolderSyncBatch&) = delete;
    FolderSyncBatch& operator=(const FolderSyncBatch&) = delete;

   private:
    bool outermost_;
  };

  // Test seam: asked before each read, temp-file creation and rename; a non-zero errno makes
  // that step fail as the system call would have. Empty (the default) injects nothing.
  enum class Op { Read, Write, Rename };
  using FaultHook = std::function<int(Op, const Path&)>;
  static void SetFaultHook(FaultHook hook);
};

}  // namespace eng
