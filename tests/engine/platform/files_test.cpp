#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "test_dir.h"

using namespace eng;
namespace fs = std::filesystem;

TEST(Files, WriteAtomicReplacesContentAndLeavesNoTemp) {
  TempDir dir;
  fs::path f = dir.path / "save.json";
  std::string binary("a\0b\xff\n", 5);
  ASSERT_TRUE(Files::WriteAtomic(f, "old"));
  ASSERT_TRUE(Files::WriteAtomic(f, binary));
  EXPECT_EQ(Files::ReadAll(f), binary);
  EXPECT_FALSE(Files::Exists(dir.path / "save.json.tmp"));
  EXPECT_EQ(Files::ListFiles(dir.path), std::vector<fs::path>{f});
}

TEST(Files, FailedWriteKeepsTheOldFileAndLogsOneError) {
  TempDir dir;
  fs::path f = dir.path / "save.json";
  ASSERT_TRUE(Files::WriteAtomic(f, "precious"));
  struct Case {
    const char* what;
    fs::path target;
    fs::path blocker;  // a folder where the write needs a file
  };
  for (const Case& c : {Case{"temp path is a folder", f, dir.path / "save.json.tmp"},
                        Case{"target is a folder", dir.path / "sub", dir.path / "sub"}}) {
    SCOPED_TRACE(c.what);
    fs::create_directories(c.blocker / "inner");
    ScopedLogCapture log;
    EXPECT_FALSE(Files::WriteAtomic(c.target, "new bytes"));
    EXPECT_EQ(log.sink().Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(c.target.string()));
    EXPECT_EQ(Files::ReadAll(f), "precious");
    EXPECT_TRUE(fs::is_directory(c.blocker / "inner"));
    fs::remove_all(c.blocker);
  }
  EXPECT_FALSE(Files::Exists(dir.path / "sub.tmp")) << "a failed rename cleans its temp file";
}

TEST(Files, WriteIntoMissingFolderFails) {
  TempDir dir;
  ScopedLogCapture log;
  EXPECT_FALSE(Files::WriteAtomic(dir.path / "nope" / "x", "1"));
  EXPECT_EQ(log.sink().Count(LogLevel::Error), 1);
}

TEST(Files, SetAsideKeepsBytesUnderNumberedCorruptNames) {
  TempDir dir;
  fs::path f = dir.path / "prefs.json";
  for (int n = 1; n <= 2; ++n) {
    ASSERT_TRUE(Files::WriteAtomic(f, "bad" + std::to_string(n)));
    auto aside = Files::SetAside(f, "corrupt");
    ASSERT_TRUE(aside);
    EXPECT_EQ(aside->filename(), "prefs.json.corrupt-" + std::to_string(n));
    EXPECT_EQ(Files::ReadAll(*aside), "bad" + std::to_string(n));
    EXPECT_FALSE(Files::Exists(f));
  }
  ScopedLogCapture log;
  EXPECT_FALSE(Files::SetAside(dir.path / "missing.json"));
  EXPECT_EQ(log.sink().Count(LogLevel::Error), 1);
}

TEST(Files, ListFilesFiltersAndSorts) {
  TempDir dir;
  for (const char* n : {"b.json", "a.json", "c.txt"}) Files::WriteAtomic(dir.path / n, "x");
  fs::create_directories(dir.path / "d.json");
  EXPECT_EQ(Files::ListFiles(dir.path, ".json"),
            (std::vector<fs::path>{dir.path / "a.json", dir.path / "b.json"}));
  EXPECT_TRUE(Files::ListFiles(dir.path / "missing").empty());
  EXPECT_FALSE(Files::ReadAll(dir.path / "missing"));
  EXPECT_FALSE(Files::ReadAll(dir.path / "d.json")) << "a folder is not a file";
  EXPECT_TRUE(Files::Remove(dir.path / "a.json"));
  EXPECT_TRUE(Files::Remove(dir.path / "a.json")) << "already gone";
  EXPECT_TRUE(Files::CreateDirectories(dir.path / "x" / "y"));
  EXPECT_FALSE(Files::CreateDirectories(dir.path / "c.txt" / "y"));
}
