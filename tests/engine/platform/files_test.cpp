/*
 * Runs the file layer against real folders and checks both what each call returns and what it
 * leaves on disk. It covers atomic replacement, setting files aside, listing, clearing stale temp
 * files, bounded reads and injected faults. Each test works in its own TempDir, and a
 * ScopedLogCapture counts the errors where logging is part of the contract. The fault hook is
 * shared static state that stays set across calls, so the test that installs it has to clear it
 * again.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "test_dir.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <thread>

using namespace eng;
namespace fs = std::filesystem;

TEST(Files, WriteAtomicReplacesContentAndLeavesNoTemp) {
  TempDir dir;
  fs::path f = dir.path / "save.json";
  // The explicit length of 5 keeps the NUL at index 1, where a plain C string would end. Together
  // with 0xff and the newline it shows that bytes pass through without text conversion.
  std::string binary("a\0b\xff\n", 5);
  ASSERT_TRUE(Files::WriteAtomic(f, "old"));
  ASSERT_TRUE(Files::WriteAtomic(f, binary));
  EXPECT_EQ(Files::ReadAll(f), binary);
  EXPECT_FALSE(Files::Exists(dir.path / "save.json.tmp"));
  // Listing the whole folder also catches a temp file left under some name other than the one
  // checked above.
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
  for (const Case& c : {Case{"target is a folder", dir.path / "sub", dir.path / "sub"}}) {
    SCOPED_TRACE(c.what);
    // The inner folder gives the target something to lose: the refused write must leave it
    // standing, which is checked after the call.
    fs::create_directories(c.blocker / "inner");
    ScopedLogCapture log;
    EXPECT_FALSE(Files::WriteAtomic(c.target, "new bytes"));
    EXPECT_EQ(log.sink().Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(c.target.string()));
    EXPECT_EQ(Files::ReadAll(f), "precious");
    EXPECT_TRUE(fs::is_directory(c.blocker / "inner"));
    fs::remove_all(c.blocker);
  }
  EXPECT_EQ(Files::ListFiles(dir.path), std::vector<fs::path>{f})
      << "a failed rename cleans its temp file";
}

TEST(Files, WriteIntoMissingFolderFails) {
  TempDir dir;
  ScopedLogCapture log;
  // WriteAtomic does not create parent folders; a caller has to make them first, for example with
  // CreateDirectories.
  EXPECT_FALSE(Files::WriteAtomic(dir.path / "nope" / "x", "1"));
  EXPECT_EQ(log.sink().Count(LogLevel::Error), 1);
}

TEST(Files, SetAsideKeepsBytesUnderNumberedCorruptNames) {
  TempDir dir;
  fs::path f = dir.path / "prefs.json";
  // Both rounds use the same source name, so the second must step past the number already taken:
  // round 1 leaves "bad1" in prefs.json.corrupt-1, round 2 leaves "bad2" in prefs.json.corrupt-2.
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
  // b.json is made before a.json, so a sorted result cannot come from creation order. c.txt tests
  // the suffix filter, and the folder d.json shows that a matching name is not enough.
  for (const char* n : {"b.json", "a.json", "c.txt"}) Files::WriteAtomic(dir.path / n, "x");
  fs::create_directories(dir.path / "d.json");
  EXPECT_EQ(Files::ListFiles(dir.path, ".json"),
            (std::vector<fs::path>{dir.path / "a.json", dir.path / "b.json"}));
  EXPECT_TRUE(Files::ListFiles(dir.path / "missing").empty());
  EXPECT_FALSE(Files::ReadAll(dir.path / "missing"));
  EXPECT_FALSE(Files::ReadAll(dir.path / "d.json")) << "a folder is not a file";
  // Remove answers whether the path is gone afterwards, not whether it deleted something, so
  // repeating it still succeeds.
  EXPECT_TRUE(Files::Remove(dir.path / "a.json"));
  EXPECT_TRUE(Files::Remove(dir.path / "a.json")) << "already gone";
  EXPECT_TRUE(Files::CreateDirectories(dir.path / "x" / "y"));
  EXPECT_FALSE(Files::CreateDirectories(dir.path / "c.txt" / "y"));
}

// A link planted where a temp file could go must never be written through.
TEST(Files, TempFilesHaveNamesOfTheirOwnAndNeverFollowALink) {
  TempDir dir;
  fs::path outside = dir.path / "outside.txt";
  fs::path save = dir.path / "Save";
  fs::create_directories(save);
  Files::WriteAtomic(outside, "not yours");
  // The fixed names older builds used, and a guess at the next unique one.
  fs::create_symlink(outside, save / "DataUser.tmp");
  fs::create_symlink(outside, save / fmt::format("DataUser.tmp-{}-1", ::getpid()));
  // Several writes in a row give the writer more chances to meet a planted name. Each must still
  // succeed, not merely leave the link alone.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Files::WriteAtomic(save / "DataUser", "mine"));
  EXPECT_EQ(Files::ReadAll(outside), "not yours");
  EXPECT_EQ(Files::ReadAll(save / "DataUser"), "mine");
  EXPECT_TRUE(fs::is_symlink(save / "DataUser.tmp")) << "what sits at a name stays untouched";
}

TEST(Files, StaleTempsAreRemovedAndNothingElse) {
  TempDir dir;
  // Only a non-empty stem followed by ".tmp-", digits, "-" and digits counts as a stale temp. So
  // "a.tmp-x-1" stays for its letter, "a.tmp-1-" for its missing second number, ".tmp-1-2" for its
  // missing stem and "b.tmp" for having no numbers.
  for (const char* n : {"DataUser.tmp-41-7", "prefs.json.tmp-9-100", "DataUser", "a.tmp-x-1",
                        "a.tmp-1-", ".tmp-1-2", "DataUser.corrupt-1", "b.tmp"})
    Files::WriteAtomic(dir.path / n, "x");
  // The link's target does not exist, so a check that followed links would miss it. The link
  // itself is what gets removed.
  fs::create_symlink(dir.path / "nowhere", dir.path / "link.tmp-3-4");
  fs::create_directories(dir.path / "dir.tmp-5-6");
  // Two regular files and the dangling link make 3; the folder stays although its name fits the
  // pattern.
  EXPECT_EQ(Files::RemoveStaleTemps(dir.path), 3);
  std::vector<std::string> left;
  for (auto& e : fs::directory_iterator(dir.path)) left.push_back(e.path().filename().string());
  // Directory iteration has no fixed order, so the names are sorted before comparing.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{".tmp-1-2", "DataUser", "DataUser.corrupt-1",
                                            "a.tmp-1-", "a.tmp-x-1", "b.tmp", "dir.tmp-5-6"}));
  EXPECT_EQ(Files::RemoveStaleTemps(dir.path / "missing"), 0);
}

TEST(Files, ReadTellsMissingFromUnreadable) {
  TempDir dir;
  Files::WriteAtomic(dir.path / "f", "abc");
  fs::create_directories(dir.path / "folder");
  // Opening a pipe for reading normally waits for a writer. None ever comes here, so a Read that
  // waited would hang the test.
  ASSERT_EQ(::mkfifo((dir.path / "fifo").c_str(), 0600), 0);
  struct Case {
    const char* what;
    fs::path path;
    FileRead::Status status;
    const char* error;
  };
  // Missing covers a path below a regular file as well as an absent name, and carries no error
  // text. Something present but of the wrong kind is NotRegular, with a reason.
  const Case cases[] = {
      {"a file", dir.path / "f", FileRead::Status::Ok, ""},
      {"nothing there", dir.path / "none", FileRead::Status::Missing, ""},
      {"below a file", dir.path / "f" / "x", FileRead::Status::Missing, ""},
      {"a folder", dir.path / "folder", FileRead::Status::NotRegular, "it is a folder"},
      {"a pipe nobody writes", dir.path / "fifo", FileRead::Status::NotRegular,
       "it is not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FileRead r = Files::Read(c.path);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(r.bytes, r.ok() ? "abc" : "");
  }
  // The limit is inclusive: the 3 bytes of "abc" pass with maxBytes 3 and are refused with 2.
  EXPECT_EQ(Files::Read(dir.path / "f", {.maxBytes = 3}).status, FileRead::Status::Ok);
  FileRead big = Files::Read(dir.path / "f", {.maxBytes = 2});
  EXPECT_EQ(big.status, FileRead::Status::TooLarge);
  EXPECT_EQ(big.error, "larger than 2 bytes");
  EXPECT_TRUE(big.unusable());
}

// The default limit refuses a huge sparse file by its size, without reading or allocating it.
TEST(Files, DefaultLimitRefusesAHugeFileUnread) {
  TempDir dir;
  fs::path huge = dir.path / "huge";
  { std::ofstream(huge) << "x"; }
  // The stream is closed by its inner block before the file is extended. The uint64_t matters
  // because 100 << 30 does not fit a 32-bit int.
  fs::resize_file(huge, uint64_t{100} << 30);
  FileRead r = Files::Read(huge);
  EXPECT_EQ(r.status, FileRead::Status::TooLarge);
  EXPECT_EQ(r.error, "larger than 4 MiB");
  EXPECT_TRUE(r.bytes.empty());
}

// Inputs that never end are cut at the limit instead of filling memory.
TEST(Files, EndlessInputsStopAtTheLimit) {
  constexpr size_t kLimit = 1024 * 1024;
  // A device gives no useful size up front, so the limit has to be enforced while reading. With
  // regularOnly left at its default, such a path would be refused for its kind instead.
  FileRead zero = Files::Read("/dev/zero", {.maxBytes = kLimit, .regularOnly = false});
  EXPECT_EQ(zero.status, FileRead::Status::TooLarge);
  EXPECT_EQ(zero.error, "larger than 1 MiB");

  TempDir dir;
  fs::path fifo = dir.path / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // At its default action SIGPIPE would end the whole test process once the reader closes early.
  auto* old = ::signal(SIGPIPE, SIG_IGN);  // the writer learns of the closed end through EPIPE
  // Opening a pipe for writing waits for a reader, so the writer needs its own thread to meet the
  // Read below.
  std::thread writer([&] {
    int fd = ::open(fifo.c_str(), O_WRONLY);
    std::string chunk(4096, 'a');
    // The loop ends when a write fails, which happens once the read end is closed. The join below
    // therefore also relies on Read closing its descriptor when it gives up at the limit.
    while (fd >= 0 && ::write(fd, chunk.data(), chunk.size()) > 0) {
    }
    if (fd >= 0) ::close(fd);
  });
  FileRead piped = Files::Read(fifo, {.maxBytes = kLimit, .regularOnly = false});
  // Joined before the old signal action returns, so no write can raise SIGPIPE under it.
  writer.join();
  ::signal(SIGPIPE, old);
  EXPECT_EQ(piped.status, FileRead::Status::TooLarge);
  EXPECT_TRUE(piped.bytes.empty());
}

TEST(Files, FaultHookFailsTheStepItNames) {
  TempDir dir;
  fs::path f = dir.path / "rec";
  ASSERT_TRUE(Files::WriteAtomic(f, "old"));
  ScopedLogCapture log;
  for (Files::Op op : {Files::Op::Write, Files::Op::Rename}) {
    // The hook returns an errno value to fail a step, or 0 to let it go ahead.
    Files::SetFaultHook([op](Files::Op o, const fs::path&) { return o == op ? EIO : 0; });
    EXPECT_FALSE(Files::WriteAtomic(f, "new"));
  }
  Files::SetFaultHook([](Files::Op o, const fs::path&) { return o == Files::Op::Read ? EIO : 0; });
  FileRead r = Files::Read(f);
  EXPECT_EQ(r.status, FileRead::Status::Unreadable);
  EXPECT_EQ(r.error, std::strerror(EIO));
  Files::SetFaultHook(
      [](Files::Op o, const fs::path&) { return o == Files::Op::Rename ? EIO : 0; });
  EXPECT_FALSE(Files::SetAside(f)) << "setting aside is a rename";
  // Without this the hook would go on failing renames in whatever test runs next.
  Files::SetFaultHook(nullptr);
  EXPECT_EQ(Files::ReadAll(f), "old");
  EXPECT_EQ(Files::ListFiles(dir.path), std::vector<fs::path>{f}) << "no temp left behind";
  // Two failed writes and one failed SetAside make 3. The failed Read logs nothing and reports
  // through its status and error text.
  EXPECT_EQ(log.sink().Count(LogLevel::Error), 3);
}

TEST(Files, CreateDirectoriesMakesEveryMissingLevel) {
  TempDir dir;
  // The trailing empty part makes the path end in a slash, which must not count as one more level.
  EXPECT_TRUE(Files::CreateDirectories(dir.path / "a" / "b" / "c" / ""));
  EXPECT_TRUE(fs::is_directory(dir.path / "a" / "b" / "c"));
  EXPECT_TRUE(Files::CreateDirectories(dir.path / "a" / "b"));
}
