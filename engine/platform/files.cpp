#include "engine/platform/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

std::string Errno() { return std::strerror(errno); }

bool WriteAllFd(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// Makes the rename durable; a folder that cannot be opened or synced is not an error worth
// failing the save for, since the data itself is already in place.
void SyncFolder(const fs::path& dir) {
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::optional<std::string> Files::ReadAll(const Path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(ss).str();
}

bool Files::WriteAtomic(const Path& path, std::string_view bytes) {
  Path tmp = path;
  tmp += ".tmp";
  auto fail = [&](const std::string& why, bool removeTmp) {
    if (removeTmp) ::unlink(tmp.c_str());
    Log::Error("could not save '{}': {}", path.string(), why);
    return false;
  };
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail(Errno(), false);
  if (!WriteAllFd(fd, bytes) || ::fsync(fd) != 0) {
    std::string why = Errno();
    ::close(fd);
    return fail(why, true);
  }
  if (::close(fd) != 0) return fail(Errno(), true);
  if (::rename(tmp.c_str(), path.c_str()) != 0) return fail(Errno(), true);
  SyncFolder(path.parent_path());
  return true;
}

bool Files::Exists(const Path& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool Files::Remove(const Path& path) {
  std::error_code ec;
  fs::remove(path, ec);
  if (ec) Log::Error("could not remove '{}': {}", path.string(), ec.message());
  return !Exists(path);
}

bool Files::CreateDirectories(const Path& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  return fs::is_directory(dir, ec);
}

std::vector<Files::Path> Files::ListFiles(const Path& dir, std::string_view extension) {
  std::vector<Path> out;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fec;
    if (!it->is_regular_file(fec)) continue;
    if (!extension.empty() && it->path().extension() != extension) continue;
    out.push_back(it->path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::optional<Files::Path> Files::SetAside(const Path& path, std::string_view reason) {
  for (int n = 1; n < 10000; ++n) {
    Path target = path;
    target += fmt::format(".{}-{}", reason, n);
    if (Exists(target)) continue;
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
      Log::Error("could not set '{}' aside: {}", path.string(), ec.message());
      return std::nullopt;
    }
    return target;
  }
  Log::Error("could not set '{}' aside: too many earlier copies", path.string());
  return std::nullopt;
}

}  // namespace eng
