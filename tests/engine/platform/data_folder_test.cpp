/*
 * Checks where the game's data folder is placed, how a device id is kept in it, and how a folder
 * is locked for one holder. Each test works in a temporary directory, and environment variables
 * are swapped through a scoped helper. Failures are provoked with real obstacles, such as a file
 * where a folder is needed, or with a hook that makes chosen file operations fail.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

#include "engine/core/log.h"

#include "engine/platform/data_folder.h"
#include "engine/platform/files.h"
#include "test_dir.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {
// Sets or clears an environment variable for one scope.
struct EnvVar {
  std::string name;
  // Empty when the variable was not set at all, so the destructor can unset it again.
  std::optional<std::string> old;
  EnvVar(std::string n, const char* value) : name(std::move(n)) {
    // Copied into a string because the pointer from getenv may stop being valid once setenv
    // changes the variable.
    if (const char* o = std::getenv(name.c_str())) old = o;
    if (value)
      setenv(name.c_str(), value, 1);
    else
      unsetenv(name.c_str());
  }
  // Locals are destroyed in reverse order, so nested overrides of one name unwind properly: the
  // inner one restores the outer value, and the outer one the original.
  ~EnvVar() {
    if (old)
      setenv(name.c_str(), old->c_str(), 1);
    else
      unsetenv(name.c_str());
  }
};
}  // namespace

TEST(DataFolder, OverrideThenXdgThenHome) {
  TempDir dir;
  std::string xdg = (dir.path / "xdg").string(), home = (dir.path / "home").string();
  EnvVar x("XDG_DATA_HOME", xdg.c_str());
  EnvVar h("HOME", home.c_str());

  auto r = DataFolder::Resolve((dir.path / "given" / "").string());
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.path, dir.path / "given");
  EXPECT_TRUE(fs::is_directory(r.path));

  r = DataFolder::Resolve();
  EXPECT_EQ(r.path, dir.path / "xdg" / "snackstream");
  EXPECT_TRUE(fs::is_directory(r.path));
  {
    EnvVar noXdg("XDG_DATA_HOME", "");
    EXPECT_EQ(DataFolder::Resolve().path, dir.path / "home" / ".local" / "share" / "snackstream");
  }
  // With both variables unset there is no base left to build a path from, so Resolve has to report
  // failure.
  EnvVar noXdg("XDG_DATA_HOME", nullptr);
  EnvVar noHome("HOME", nullptr);
  EXPECT_FALSE(DataFolder::Resolve().ok());
}

TEST(DataFolder, UncreatableFolderGivesErrorText) {
  TempDir dir;
  Files::WriteAtomic(dir.path / "file", "x");
  // The parent is a regular file, so creating the folder fails whatever the user's permissions
  // are.
  auto r = DataFolder::Resolve((dir.path / "file" / "sub").string());
  EXPECT_FALSE(r.ok());
  EXPECT_TRUE(r.path.empty());
  EXPECT_NE(r.error.find("file/sub"), std::string::npos) << r.error;
}

TEST(DeviceId, StablePerFolderAndKeptInAFile) {
  TempDir dir;
  fs::create_directories(dir.path / "a");
  fs::create_directories(dir.path / "b");
  std::string a = DeviceId::LoadOrCreate(dir.path / "a");
  EXPECT_EQ(a.size(), 32u);
  // Finding no character outside the set means the id is all lower-case hex digits.
  EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(Files::ReadAll(dir.path / "a" / "device_id"), a);
  EXPECT_NE(DeviceId::LoadOrCreate(dir.path / "b"), a);

  // Same folder, new file: the same id again (reproducible runs).
  Files::Remove(dir.path / "a" / "device_id");
  EXPECT_EQ(DeviceId::LoadOrCreate(dir.path / "a"), a);
  // A stored id wins over the derived one; a malformed one is set aside and replaced.
  Files::WriteAtomic(dir.path / "a" / "device_id", "0123456789abcdef0123456789abcdef\n");
  // The trailing newline written above is not part of the id.
  EXPECT_EQ(DeviceId::LoadOrCreate(dir.path / "a"), "0123456789abcdef0123456789abcdef");
  Files::WriteAtomic(dir.path / "a" / "device_id", "not an id");
  EXPECT_EQ(DeviceId::LoadOrCreate(dir.path / "a"), a);
  EXPECT_EQ(Files::ReadAll(dir.path / "a" / "device_id.corrupt-1"), "not an id");
  // An id that cannot be read is never written over: the records depend on it.
  Files::WriteAtomic(dir.path / "a" / "device_id", "0123456789abcdef0123456789abcdef");
  // The hook returns an errno value to fail an operation, or 0 to let it through. Only reads of
  // device_id fail here.
  Files::SetFaultHook([](Files::Op op, const fs::path& p) {
    return op == Files::Op::Read && p.filename() == "device_id" ? EIO : 0;
  });
  {
    ScopedLogCapture log;
    // The caller gets the derived id for this run, while the stored one stays on disk.
    EXPECT_EQ(DeviceId::LoadOrCreate(dir.path / "a"), a);
    EXPECT_TRUE(log.Contains("cannot be read"));
  }
  // Must be cleared before the next line, whose own read would otherwise fail too.
  Files::SetFaultHook(nullptr);
  EXPECT_EQ(Files::ReadAll(dir.path / "a" / "device_id"), "0123456789abcdef0123456789abcdef");
  // An unwritable folder still yields an id.
  EXPECT_EQ(DeviceId::LoadOrCreate(dir.path / "missing").size(), 32u);
}

TEST(FolderLock, OneHolderAtATimeAndNothingWritten) {
  TempDir dir;
  {
    FolderLock first = FolderLock::Acquire(dir.path);
    ASSERT_TRUE(first.held()) << first.error();
    // Refused even within one process, which fcntl record locks would not do, as they never
    // conflict with their own process.
    FolderLock second = FolderLock::Acquire(dir.path);
    EXPECT_FALSE(second.held());
    EXPECT_TRUE(second.inUse());
    EXPECT_NE(second.error().find("is in use by another game"), std::string::npos);
    // Moving hands the lock over without releasing it, and it is then freed when this scope ends.
    FolderLock moved = std::move(first);
    EXPECT_TRUE(moved.held());
    EXPECT_TRUE(fs::is_empty(dir.path)) << "the folder itself is locked";
  }
  EXPECT_TRUE(FolderLock::Acquire(dir.path).held()) << "released with its holder";
  FolderLock none = FolderLock::Acquire(dir.path / "missing");
  EXPECT_FALSE(none.held());
  // Tells a folder that can't be opened from one that another holder has locked.
  EXPECT_FALSE(none.inUse());
  EXPECT_NE(none.error().find("cannot be opened"), std::string::npos);
}
