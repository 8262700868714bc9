/*
 * Finds and prepares the data folder, locks it against a second game, and gives it a stable device
 * id. Resolve yields the absolute path that the other two steps can take. The lock lives exactly
 * as long as an open descriptor, so moving a FolderLock moves that descriptor. The id comes from
 * the file when it is well formed and otherwise from a hash of the path; failures are reported
 * through results or the log.
 */
#include "engine/platform/data_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <cstdlib>
#include <utility>

#include "engine/core/log.h"
#include "engine/platform/files.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// FNV-1a, 64 bits, from a chosen start; two differently seeded passes make 128 bits.
uint64_t Fnv1a(std::string_view s, uint64_t h) {
  for (unsigned char c : s) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  // The multiplication wraps modulo 2^64, as unsigned arithmetic does and the hash relies on.
  return h;
}

bool IsDeviceId(std::string_view s) {
  if (s.size() != 32) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// Absolute, normalized, without a trailing separator: one folder, one spelling.
fs::path Canonical(const fs::path& dir) {
  std::error_code ec;
  fs::path abs = fs::absolute(dir, ec);
  if (ec) abs = dir;
  // Normalizing is purely textual, so symbolic links are not resolved.
  abs = abs.lexically_normal();
  // "/data/" has an empty file name and loses its slash through parent_path; "/" has no relative
  // part and is kept.
  if (!abs.has_filename() && abs.has_relative_path()) abs = abs.parent_path();
  return abs;
}

}  // namespace

DataFolder::Result DataFolder::Resolve(const std::optional<std::string>& overrideDir) {
  fs::path dir;
  if (overrideDir && !overrideDir->empty()) {
    dir = *overrideDir;
  } else if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty()) {
    dir = fs::path(xdg) / "snackstream";
  } else if (std::string home = Env("HOME"); !home.empty()) {
    dir = fs::path(home) / ".local" / "share" / "snackstream";
  } else {
    return {{}, "no data folder: neither --data-dir, XDG_DATA_HOME nor HOME is set"};
  }
  fs::path abs = Canonical(dir);
  // Each new folder is synced into its parent, so the first saves are not lost with it.
  if (!Files::CreateDirectories(abs)) {
    return {
        {},
        fmt::format("data folder '{}' cannot be created: {}", abs.string(), std::strerror(errno))};
  }
  // Execute permission is needed on a folder to reach the files inside it.
  if (::access(abs.c_str(), R_OK | W_OK | X_OK) != 0) {
    return {{}, fmt::format("data folder '{}' is not readable and writable", abs.string())};
  }
  return {abs, {}};
}

FolderLock FolderLock::Acquire(const fs::path& dir) {
  FolderLock lock;
  // O_CLOEXEC keeps the descriptor out of programs started with exec, which would otherwise go on
  // holding the lock.
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    lock.error_ =
        fmt::format("data folder '{}' cannot be opened: {}", dir.string(), std::strerror(errno));
    return lock;
  }
  // LOCK_NB makes a taken lock fail at once instead of waiting for the other game to end.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first because close may change errno.
    int e = errno;
    ::close(fd);
    lock.inUse_ = e == EWOULDBLOCK;
    lock.error_ = lock.inUse_ ? fmt::format(
                                    "data folder '{}' is in use by another game; one game runs per "
                                    "data folder",
                                    dir.string())
                              : fmt::format("data folder '{}' cannot be locked: {}", dir.string(),
                                            std::strerror(e));
    return lock;
  }
  lock.fd_ = fd;
  return lock;
}

FolderLock::~FolderLock() {
  // Closing the descriptor is what releases the lock.
  if (fd_ >= 0) ::close(fd_);
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), inUse_(other.inUse_), error_(std::move(other.error_)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    // A lock already held is released before the new one is taken over.
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    inUse_ = other.inUse_;
    error_ = std::move(other.error_);
  }
  return *this;
}

std::string DeviceId::LoadOrCreate(const fs::path& dataDir) {
  fs::path file = dataDir / kFileName;
  std::string key = Canonical(dataDir).string();
  // Zero padding gives exactly 32 lowercase hex digits, so the derived id passes IsDeviceId when
  // it is read back.
  std::string derived = fmt::format("{:016x}{:016x}", Fnv1a(key, 0xcbf29ce484222325ull),
                                    Fnv1a(key, 0x84222325cbf29ce4ull));
  FileRead read = Files::Read(file, {.maxBytes = 4096});
  if (read.ok() || read.unusable()) {
    std::string_view id(read.bytes);
    // Line endings and spaces after the id, such as an editor may add, do not make it malformed.
    while (!id.empty() && (id.back() == '\n' || id.back() == '\r' || id.back() == ' '))
      id.remove_suffix(1);
    if (IsDeviceId(id)) return std::string(id);
    // The records were scrambled with whatever it held: keep it for whoever can read it.
    auto aside = Files::SetAside(file, "corrupt");
    Log::Warning("device id in '{}' is {}; {}", file.string(),
                 read.ok() ? std::string("malformed") : "unusable (" + read.error + ")",
                 aside ? "kept as '" + aside->filename().string() + "', making a new one"
                       : std::string("using a derived one for this run"));
    // The old file is still in place, and writing now would replace it.
    if (!aside) return derived;
  } else if (read.status != FileRead::Status::Missing) {
    Log::Error(
        "device id in '{}' cannot be read ({}); using a derived one for this run and "
        "leaving the file as it is",
        file.string(), read.error);
    return derived;
  }
  Files::WriteAtomic(file, derived);  // a failed write is logged; the id is still good for this run
  return derived;
}

}  // namespace eng
