/*
 * Reads, writes, lists and renames files so that a failure becomes a status, a false or an empty
 * result, and a save replaces its target whole or not at all. WriteAtomic fills a temp file beside
 * the target, syncs it, renames it over the target and then syncs the folder. An open
 * FolderSyncBatch on the same thread gathers those folder syncs and runs them once at its end. An
 * installed fault hook is asked before reads, writes and renames and can make them fail with a
 * chosen errno.
 */
#include "engine/platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <mutex>
#include <type_traits>

#include "engine/core/log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

// The default argument is read at the call, so call this before anything else that may change
// errno.
std::string Errno(int e = errno) { return std::strerror(e); }

struct Faults {
  std::mutex mu;
  Files::FaultHook hook;
};
Faults& F() {
  static Faults f;
  return f;
}

// The errno an installed hook asks for, or 0. A name not yet a path is made one only for a hook.
template <typename Name>
int Fault(Files::Op op, const Name& name) {
  auto& f = F();
  // The hook runs with the mutex held, so it must not call back into functions that come here or
  // that set the hook.
  std::lock_guard lock(f.mu);
  if (!f.hook) return 0;
  if constexpr (std::is_same_v<Name, fs::path>)
    return f.hook(op, name);
  else
    return f.hook(op, fs::path(name));
}

bool WriteAllFd(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  // write may take only part of the bytes; p and left then move on by what was taken. A call
  // interrupted by a signal is repeated.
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

// Makes a rename or a new folder durable; a folder that cannot be opened or synced is not an
// error worth failing the save for, since the data itself is already in place.
void SyncFolderAt(const char* dir) {
  int fd = ::open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}
// A bare relative name has an empty parent, which stands for the current folder.
void SyncFolder(const fs::path& dir) { SyncFolderAt(dir.empty() ? "." : dir.c_str()); }

// The folders an open FolderSyncBatch will sync at its end.
struct PendingSyncs {
  bool open = false;
  std::vector<fs::path> folders;
};
PendingSyncs& Pending() {
  // Each thread has its own batch, so no lock is needed and a batch on one thread does not delay
  // syncs on another.
  static thread_local PendingSyncs p;
  return p;
}

// Syncs the folder holding a file just renamed into place, or leaves it to the open batch.
void SyncFolderOfOrDefer(const fs::path& file) {
  PendingSyncs& p = Pending();
  if (p.open) {
    const fs::path dir = file.parent_path();
    // Many saves into one folder cost a single sync at the end.
    if (std::find(p.folders.begin(), p.folders.end(), dir) == p.folders.end())
      p.folders.push_back(dir);
    return;
  }
  // The folder's name cut from the file's in kept storage, so a save allocates nothing.
  static thread_local std::string dir;
  const std::string& name = file.native();
  // "saves/a" gives "saves", "/a" keeps "/", and a name without a slash gives ".".
  const size_t slash = name.rfind('/');
  if (slash == std::string::npos)
    dir.assign(".");
  else
    dir.assign(name, 0, slash == 0 ? 1 : slash);
  SyncFolderAt(dir.c_str());
}

std::string SizeText(size_t bytes) {
  constexpr size_t kMiB = 1024 * 1024;
  // Only whole multiples are shown in MiB; 4096 prints as "4096 bytes".
  if (bytes >= kMiB && bytes % kMiB == 0) return fmt::format("{} MiB", bytes / kMiB);
  return fmt::format("{} bytes", bytes);
}

// Temp files are "<target name>.tmp-<pid>-<n>": unique per process and write.
constexpr std::string_view kTempMark = ".tmp-";

bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

bool IsTempName(std::string_view name) {
  // The last mark is used because the target's own name may contain one. "a.dat.tmp-812-3" leaves
  // "812-3" and matches; "a.tmp-old" has no dash in its tail and does not.
  size_t mark = name.rfind(kTempMark);
  if (mark == std::string_view::npos || mark == 0) return false;
  std::string_view tail = name.substr(mark + kTempMark.size());
  size_t dash = tail.find('-');
  return dash != std::string_view::npos && AllDigits(tail.substr(0, dash)) &&
         AllDigits(tail.substr(dash + 1));
}

}  // namespace

void Files::SetFaultHook(FaultHook hook) {
  auto& f = F();
  std::lock_guard lock(f.mu);
  f.hook = std::move(hook);
}

FileRead Files::Read(const Path& path, const FileReadOptions& options) {
  FileRead r;
  auto fail = [&](FileRead::Status status, std::string why) {
    r.status = status;
    r.bytes.clear();
    r.error = std::move(why);
    return r;
  };
  int fd = -1;
  if (int e = Fault(Op::Read, path)) {
    // fd stays -1, so an injected error takes the same path as a real failed open.
    errno = e;
  } else {
    // Non-blocking so that a pipe with no writer is refused instead of waited on.
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (options.regularOnly ? O_NONBLOCK : 0));
  }
  if (fd < 0) {
    // ENOTDIR means that a parent in the path is not a folder, so the file cannot exist either.
    if (errno == ENOENT || errno == ENOTDIR) return fail(FileRead::Status::Missing, {});
    return fail(FileRead::Status::Unreadable, Errno());
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    // The text is taken before close, which may overwrite errno.
    std::string why = Errno();
    ::close(fd);
    return fail(FileRead::Status::Unreadable, why);
  }
  if (options.regularOnly && !S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail(FileRead::Status::NotRegular,
                S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file");
  }
  // Refuses a big file before reading any of it, and so also bounds the reserve below.
  if (S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) > options.maxBytes) {
    ::close(fd);
    return fail(FileRead::Status::TooLarge, "larger than " + SizeText(options.maxBytes));
  }
  if (S_ISREG(st.st_mode)) r.bytes.reserve(static_cast<size_t>(st.st_size));
  char buf[64 * 1024];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      std::string why = Errno();
      ::close(fd);
      return fail(FileRead::Status::Unreadable, why);
    }
    // Checked again on each read, because a file can grow after fstat and a pipe has no size to
    // test beforehand. bytes never exceeds maxBytes, so the subtraction cannot wrap.
    if (static_cast<size_t>(n) > options.maxBytes - r.bytes.size()) {
      ::close(fd);
      return fail(FileRead::Status::TooLarge, "larger than " + SizeText(options.maxBytes));
    }
    r.bytes.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  r.status = FileRead::Status::Ok;
  return r;
}

std::optional<std::string> Files::ReadAll(const Path& path) {
  FileRead r = Read(path);
  if (!r.ok()) return std::nullopt;
  // Moved explicitly because a member is not moved out by a plain return.
  return std::move(r.bytes);
}

bool Files::WriteAtomic(const Path& path, std::string_view bytes) {
  // Shared by all threads, so two writers in one process do not get the same temp name.
  static std::atomic<uint64_t> serial{0};
  static thread_local std::string tmp;  // kept: a save allocates no name
  auto fail = [&](const std::string& why, bool removeTmp) {
    if (removeTmp) ::unlink(tmp.c_str());
    Log::Error("could not save '{}': {}", path.string(), why);
    return false;
  };
  int fd = -1;
  // Only a name that is already taken leads to another attempt, and each attempt gets a new
  // serial; other errors end the loop.
  for (int attempt = 0; attempt < 100; ++attempt) {
    tmp.assign(path.native());
    fmt::format_to(std::back_inserter(tmp), "{}{}-{}", kTempMark, static_cast<long>(::getpid()),
                   ++serial);
    if (int e = Fault(Op::Write, tmp)) {
      errno = e;
      break;
    }
    // Exclusive and never through a link: whatever sits at the name stays untouched.
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) break;
  }
  // No temp file was created here, so there is none to remove.
  if (fd < 0) return fail(Errno(), false);
  // The data must be on disk before the rename; otherwise a crash could leave the final name
  // pointing at incomplete contents.
  if (!WriteAllFd(fd, bytes) || ::fsync(fd) != 0) {
    std::string why = Errno();
    ::close(fd);
    return fail(why, true);
  }
  // Some file systems report a delayed write error only at close.
  if (::close(fd) != 0) return fail(Errno(), true);
  if (int e = Fault(Op::Rename, path)) return fail(Errno(e), true);
  // Temp and target share a folder, so rename can swap the name in one step and readers see the
  // old contents or the new.
  if (::rename(tmp.c_str(), path.c_str()) != 0) return fail(Errno(), true);
  SyncFolderOfOrDefer(path);
  return true;
}

// outermost_ is set before the flag is raised. An inner batch finds it already raised and leaves
// the syncing to the outer one.
Files::FolderSyncBatch::FolderSyncBatch() : outermost_(!Pending().open) { Pending().open = true; }

Files::FolderSyncBatch::~FolderSyncBatch() {
  if (!outermost_) return;
  // The list belongs to the current thread, so a batch must end on the thread that began it.
  PendingSyncs& p = Pending();
  p.open = false;
  for (const fs::path& dir : p.folders) SyncFolder(dir);
  p.folders.clear();
}

int Files::RemoveStaleTemps(const Path& dir) {
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code sec;
    // The link itself is examined, not its target, so a link to a folder is not skipped as a
    // folder.
    if (it->symlink_status(sec).type() == fs::file_type::directory) continue;
    // The process id in the name is not compared with running processes; call this while no save
    // into dir is under way.
    if (!IsTempName(it->path().filename().string())) continue;
    if (::unlink(it->path().c_str()) == 0) ++removed;
  }
  return removed;
}

bool Files::Exists(const Path& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool Files::Remove(const Path& path) {
  std::error_code ec;
  fs::remove(path, ec);
  if (ec) Log::Error("could not remove '{}': {}", path.string(), ec.message());
  // A file that was already gone counts as removed.
  return !Exists(path);
}

bool Files::CreateDirectories(const Path& dir) {
  std::error_code ec;
  if (fs::is_directory(dir, ec)) return true;
  Path target = dir.lexically_normal();
  // With the slash kept, "a/b/" would have "a/b" as its parent, and the same folder would be
  // listed twice.
  if (!target.has_filename() && target.has_parent_path()) target = target.parent_path();
  std::vector<Path> missing;
  // Collects the missing folders from the deepest up, so the loop below runs backwards to create
  // parents first.
  for (Path p = target; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
    missing.push_back(p);
    // A root is its own parent, so the walk has to stop there.
    if (p == p.parent_path()) break;
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    // EEXIST is accepted because another process may have created the folder in the meantime.
    if (::mkdir(it->c_str(), 0755) != 0 && errno != EEXIST) return false;
    SyncFolder(it->parent_path());
  }
  // The existing name may also be a plain file, which this last check catches.
  return fs::is_directory(target, ec);
}

std::vector<Files::Path> Files::ListFiles(const Path& dir, std::string_view extension) {
  std::vector<Path> out;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fec;
    if (!it->is_regular_file(fec)) continue;
    // The extension is compared with its leading dot, as in ".json"; an empty one lets every
    // regular file through.
    if (!extension.empty() && it->path().extension() != extension) continue;
    out.push_back(it->path());
  }
  // Directory order is unspecified; sorting makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

std::optional<Files::Path> Files::SetAside(const Path& path, std::string_view reason) {
  for (int n = 1; n < 10000; ++n) {
    Path target = path;
    target += fmt::format(".{}-{}", reason, n);
    std::error_code ec;
    // Looks at the name without following links, so a dangling link counts as taken and is not
    // replaced by the rename. With "a.corrupt-1" present, the next copy becomes "a.corrupt-2".
    if (fs::exists(fs::symlink_status(target, ec))) continue;
    if (int e = Fault(Op::Rename, path)) {
      ec = std::error_code(e, std::generic_category());
    } else {
      fs::rename(path, target, ec);
    }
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
