#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/platform/files.h"
#include "engine/platform/json_record.h"
#include "engine/platform/prefs.h"
#include "test_dir.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {
struct PrefsTest : ::testing::Test {
  TempDir dir;
  fs::path file() const { return dir.path / "prefs.json"; }
  void TearDown() override { PlayerPrefs::Close(); }
};
}  // namespace

TEST_F(PrefsTest, TypedValuesSurviveReopen) {
  PlayerPrefs::Open(dir.path);
  PlayerPrefs::SetInt("coins", -42);
  PlayerPrefs::SetFloat("volume", 0.1f);
  PlayerPrefs::SetString("name", "B\xc3\xa1nh \"mi\"");
  PlayerPrefs::SetInt("gone", 1);
  PlayerPrefs::DeleteKey("gone");
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Close();
  EXPECT_FALSE(PlayerPrefs::HasKey("coins")) << "closed store forgets";

  PlayerPrefs::Open(dir.path);
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), -42);
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "B\xc3\xa1nh \"mi\"");
  EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
}

TEST_F(PrefsTest, MissingKeysAndTypeMismatchGiveTheDefault) {
  PlayerPrefs::Open(dir.path);
  PlayerPrefs::SetString("s", "12");
  PlayerPrefs::SetInt("i", 3);
  PlayerPrefs::SetFloat("f", 2.5f);
  EXPECT_EQ(PlayerPrefs::GetInt("s", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetFloat("i", 1.5f), 1.5f);
  EXPECT_EQ(PlayerPrefs::GetString("f", "d"), "d");
  EXPECT_EQ(PlayerPrefs::GetInt("missing", 9), 9);
  EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
  EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
  PlayerPrefs::SetInt("s", 5);  // a set replaces the type too
  EXPECT_EQ(PlayerPrefs::GetInt("s"), 5);
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("i"));
}

TEST_F(PrefsTest, ChangesAreWrittenOnceAtTheEndOfTheFrame) {
  Engine engine;
  PlayerPrefs::Open(dir.path);
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  EXPECT_FALSE(Files::Exists(file())) << "nothing is written mid-frame";
  engine.Step(1.0 / 60);
  EXPECT_FALSE(PlayerPrefs::IsDirty());
  auto written = Files::ReadAll(file());
  ASSERT_TRUE(written);
  EXPECT_EQ(*written, R"({"a":{"int":1},"b":{"int":2}})");

  // An unchanged frame writes nothing: a file replaced behind the store stays as it is.
  Files::WriteAtomic(file(), "untouched");
  engine.Step(1.0 / 60);
  EXPECT_EQ(Files::ReadAll(file()), "untouched");
  PlayerPrefs::SetInt("a", 1);  // same value: still clean
  EXPECT_FALSE(PlayerPrefs::IsDirty());
  PlayerPrefs::SetInt("a", 2);
  EXPECT_TRUE(PlayerPrefs::Flush());
  EXPECT_EQ(*Files::ReadAll(file()), R"({"a":{"int":2},"b":{"int":2}})");
}

TEST_F(PrefsTest, CorruptFileIsSetAsideNotOverwritten) {
  const std::string bad = "{\"coins\":{\"int\":5}";  // truncated
  Files::WriteAtomic(file(), bad);
  ScopedLogCapture log;
  PlayerPrefs::Open(dir.path);
  EXPECT_EQ(log.sink().Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(file().string()));
  EXPECT_TRUE(log.Contains("corrupt"));
  EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
  EXPECT_EQ(Files::ReadAll(dir.path / "prefs.json.corrupt-1"), bad);
  EXPECT_FALSE(Files::Exists(file())) << "no defaults written over it";

  PlayerPrefs::SetInt("coins", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(Files::ReadAll(dir.path / "prefs.json.corrupt-1"), bad);
}

TEST_F(PrefsTest, WellFormedFileWithOddEntriesKeepsTheGoodOnes) {
  Files::WriteAtomic(file(), R"({"ok":{"int":4},"weird":{"bool":true},"big":{"int":1e20},"s":3})");
  ScopedLogCapture log;
  PlayerPrefs::Open(dir.path);
  EXPECT_EQ(PlayerPrefs::GetInt("ok"), 4);
  EXPECT_FALSE(PlayerPrefs::HasKey("weird"));
  EXPECT_FALSE(PlayerPrefs::HasKey("big"));
  EXPECT_EQ(log.sink().Count(LogLevel::Error), 0);
  EXPECT_TRUE(log.Contains("3 unreadable entries"));
}

TEST_F(PrefsTest, UnreadableFileIsLeftAloneAllSession) {
  fs::create_directories(file() / "inner");  // unreadable as a file, even for root
  ScopedLogCapture log;
  PlayerPrefs::Open(dir.path);
  EXPECT_EQ(log.sink().Count(LogLevel::Error), 1);
  PlayerPrefs::SetInt("x", 1);
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_EQ(PlayerPrefs::GetInt("x"), 1) << "values still work in memory";
  EXPECT_TRUE(fs::is_directory(file() / "inner"));
}
