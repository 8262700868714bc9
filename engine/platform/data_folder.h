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

// A stable per-folder device id: 32 lowercase hex digits kept in `<dataDir>/device_id`. A new one
// is derived from a hash of the folder's absolute path, so runs over the same folder reproduce.
struct DeviceId {
  static constexpr const char* kFileName = "device_id";
  static std::string LoadOrCreate(const std::filesystem::path& dataDir);
};

}  // namespace eng
