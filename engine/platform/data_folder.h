#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace eng {

// Where records, preferences and the device id live.
struct DataFolder {
  struct Result {
    std::filesystem::path path;  // absolute; empty on error
    std::string error;           // what went wrong, ready to print
    bool ok() const { return error.empty(); }
  };
  // `--data-dir` override, else $XDG_DATA_HOME/snackstream, else $HOME/.local/share/snackstream.
  // The folder is created when missing and must be readable and writable.
  static Result Resolve(const std::optional<std::string>& overrideDir = std::nullopt);
};

// An advisory lock on a data folder, held while the object lives (the system drops it when the
// process ends), so that one game runs per folder. It locks the folder itself: nothing is written.
class FolderLock {
 public:
  FolderLock() = default;
  static FolderLock Acquire(const std::filesystem::path& dir);
  ~FolderLock();
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  bool held() const { return fd_ >= 0; }
  // Another process (or another lock in this one) holds the folder.
  bool inUse() const { return inUse_; }
  // Why the lock is not held, ready to print; empty when held.
  const std::string& error() const { return error_; }

 private:
  int fd_ = -1;
  bool inUse_ = false;
  std::string error_;
};

// A stable per-folder device id: 32 lowercase hex digits kept in `<dataDir>/device_id`. A new one
// is derived from a hash of the folder's absolute path, so runs over the same folder reproduce.
struct DeviceId {
  static constexpr const char* kFileName = "device_id";
  static std::string LoadOrCreate(const std::filesystem::path& dataDir);
};

}  // namespace eng
