/*
 * Tests the PlayerPrefs key-value store against a real prefs.json. The store is one static object:
 * Open loads the file, setters change memory and mark it dirty, and Save, Flush or the end of an
 * engine step writes it out. Much of the suite guards existing data: a damaged or unusable file is
 * set aside, an unreadable one is left in place, and entries of unknown shape are carried through
 * a save. Every test needs Open before its first setter, and the fixture closes the store
 * afterwards.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <cerrno>
#include <fstream>
#include <functional>
#include <limits>
#include <map>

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
  // Runs even when an assertion ends the test early, so no values leak into the next test. It also
  // runs before the dir member is destroyed, while the folder still exists.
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
  // Close drops what is in memory, so the values checked after the second Open can only come from
  // the file.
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
  // Getters never convert between types. The text "12" is not parsed as a number, and the int 3 is
  // not widened to float although it would fit exactly.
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
  // The end of the step does the saving, so two changes in one frame end up in a single file.
  engine.Step(1.0 / 60);
  EXPECT_FALSE(PlayerPrefs::IsDirty());
  auto written = Files::ReadAll(file());
  ASSERT_TRUE(written);
  EXPECT_EQ(*written, R"({"a":{"int":1},"b":{"int":2}})");

  // An unchanged frame writes nothing: a file replaced behind the store stays as it is.
  Files::WriteAtomic(file(), "untouched");
  engine.Step(1.0 / 60);
  EXPECT_EQ(Files::ReadAll(file()), "untouched");
  // Setting the value already held does not mark the store dirty, which spares a write.
  PlayerPrefs::SetInt("a", 1);  // same value: still clean
  EXPECT_FALSE(PlayerPrefs::IsDirty());
  PlayerPrefs::SetInt("a", 2);
  // Flush writes without waiting for the frame to end. The whole store is rewritten from memory,
  // so b returns although the file on disk held only "untouched".
  EXPECT_TRUE(PlayerPrefs::Flush());
  EXPECT_EQ(*Files::ReadAll(file()), R"({"a":{"int":2},"b":{"int":2}})");
}

TEST_F(PrefsTest, CorruptFileIsSetAsideNotOverwritten) {
  // The outer closing brace is missing, so the text does not parse even though the coins entry
  // looks complete.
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

  // Only this change leads to a new prefs.json. The copy set aside must keep its bytes through
  // that save.
  PlayerPrefs::SetInt("coins", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(Files::ReadAll(dir.path / "prefs.json.corrupt-1"), bad);
}

TEST_F(PrefsTest, EntriesItDoesNotUnderstandSurviveASaveAsTheyWere) {
  // Only "ok" has a shape the store reads. "big" is outside int, "s" is not an object, "two" names
  // two types at once and "weird" names an unknown one.
  const std::string odd =
      R"({"big":{"int":1e20},"ok":{"int":4},"s":3,"two":{"int":1,"float":2},"weird":{"bool":true}})";
  Files::WriteAtomic(file(), odd);
  ScopedLogCapture log;
  PlayerPrefs::Open(dir.path);
  EXPECT_EQ(PlayerPrefs::GetInt("ok"), 4);
  // The key counts as present although no getter can give its value, so callers can tell it from a
  // missing key.
  EXPECT_TRUE(PlayerPrefs::HasKey("weird"));
  EXPECT_EQ(PlayerPrefs::GetInt("big", 9), 9) << "getters give their default";
  EXPECT_FALSE(PlayerPrefs::TryGetString("s"));
  // Odd entries are no error: the file is still used, and one message lists the skipped keys.
  EXPECT_EQ(log.sink().Count(LogLevel::Error), 0);
  EXPECT_TRUE(log.Contains("not read: big, s, two, weird"));

  PlayerPrefs::SetInt("ok", 5);
  ASSERT_TRUE(PlayerPrefs::Save());
  // Kept by value: a number may come back spelled the way the JSON writer spells it.
  EXPECT_EQ(*Files::ReadAll(file()),
            R"({"big":{"int":1e+20},"ok":{"int":5},"s":3,"two":{"int":1,"float":2},)"
            R"("weird":{"bool":true}})");
  PlayerPrefs::SetString("weird", "now text");  // a setter replaces what it did not understand
  PlayerPrefs::DeleteKey("s");
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(*Files::ReadAll(file()),
            R"({"big":{"int":1e+20},"ok":{"int":5},"two":{"int":1,"float":2},)"
            R"("weird":{"string":"now text"}})");
}

TEST_F(PrefsTest, MoveKeyCarriesAnyEntryAndRefusesToOverwrite) {
  // The "list" entry is of a type the store cannot read, which shows that MoveKey carries the
  // stored content as it is.
  Files::WriteAtomic(file(), R"({"a":{"list":[1]},"b":{"string":"x"}})");
  PlayerPrefs::Open(dir.path);
  // A move onto a taken key changes nothing, so neither entry is lost; the key a is still there
  // for the successful move below.
  EXPECT_FALSE(PlayerPrefs::MoveKey("a", "b")) << "the target is taken";
  EXPECT_FALSE(PlayerPrefs::MoveKey("missing", "c"));
  EXPECT_TRUE(PlayerPrefs::MoveKey("a", "a.corrupt-1"));
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(*Files::ReadAll(file()), R"({"a.corrupt-1":{"list":[1]},"b":{"string":"x"}})");
}

TEST_F(PrefsTest, UnreadableFileIsLeftAloneAllSession) {
  Files::WriteAtomic(file(), R"({"a":{"int":1}})");
  // Fails the read with EACCES, as if the file existed but could not be opened. Its content is
  // unknown, so saving over it could destroy good data.
  Files::SetFaultHook(
      [](Files::Op op, const fs::path&) { return op == Files::Op::Read ? EACCES : 0; });
  ScopedLogCapture log;
  PlayerPrefs::Open(dir.path);
  // Cleared before Save, so the refusal below comes from the store remembering the failed load and
  // not from a fault still being injected.
  Files::SetFaultHook({});
  EXPECT_EQ(log.sink().Count(LogLevel::Error), 1);
  PlayerPrefs::SetInt("x", 1);
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_EQ(PlayerPrefs::GetInt("x"), 1) << "values still work in memory";
  EXPECT_EQ(*Files::ReadAll(file()), R"({"a":{"int":1}})");
}

// What is there but cannot be taken (a folder, a pipe, a file over the limit, nesting deeper than
// the reader goes) is set aside whole and the store starts empty and writable.
TEST_F(PrefsTest, UnusableFileIsSetAsideAndTheStoreStartsEmpty) {
  // Each plant function puts one kind of unusable thing at the path of prefs.json before the store
  // opens.
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> plant;
  } const cases[] = {
      {"a folder", [](const fs::path& f) { fs::create_directories(f / "inner"); }},
      {"a pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
      {"a sparse 100 GiB file",
       [](const fs::path& f) {
         { std::ofstream(f) << "{"; }
         fs::resize_file(f, uint64_t{100} << 30);
       }},
      {"200,000 brackets",
       [](const fs::path& f) {
         // These 400,000 bytes are well-formed JSON, so depth is the difficulty rather than
         // syntax. A reader that recursed once per bracket could run out of stack.
         Files::WriteAtomic(f, std::string(200000, '[') + std::string(200000, ']'));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts each case with an empty folder, so every copy set aside gets the number 1.
    fs::remove_all(dir.path);
    fs::create_directories(dir.path);
    c.plant(file());
    ScopedLogCapture log;
    PlayerPrefs::Open(dir.path);
    EXPECT_EQ(log.sink().Count(LogLevel::Error), 1);
    EXPECT_TRUE(fs::exists(dir.path / "prefs.json.corrupt-1"));
    PlayerPrefs::SetInt("x", 1);
    EXPECT_TRUE(PlayerPrefs::Save());
    // Closed within the loop because the next case deletes the folder and opens the store anew.
    PlayerPrefs::Close();
  }
}

// The file is written without the JSON library's tree, byte for byte as that library writes it.
TEST_F(PrefsTest, TheFileIsSpelledAsTheJsonLibrarySpellsIt) {
  // Edge values for number spelling: negative zero, a value near the float maximum, and 1e-45f,
  // which rounds to the smallest subnormal float.
  const float floats[] = {0.1f,      -0.0f, 1.0f,  3.0e38f, 1e-7f, 1.5e-5f,
                          123456.7f, 1e15f, 1e16f, 1e-45f,  2.5f,  -7.25f};
  const int ints[] = {0, -1, 42, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  // Lengths are given where a string holds a NUL or is spelled as raw control bytes. The malformed
  // ones are a lead byte without its follower, an encoded surrogate, an overlong form and a code
  // point above U+10FFFF.
  const std::string strings[] = {
      "",
      "plain",
      "quote \" and \\ slash / ",
      std::string("\b\f\n\r\t\x01\x1f\x7f", 8),
      std::string("nul \0 inside", 12),
      "B\xc3\xa1nh \xe2\x82\xac \xf0\x9f\x8d\x9c",  // two-, three- and four-byte forms
      "bad \xc3 tail",                              // malformed: replaced
      "\xed\xa0\x80 surrogate",
      "\xc0\xaf overlong",
      "\xf4\x90\x80\x80 too high",
  };
  PlayerPrefs::Open(dir.path);
  ordered_json expected = ordered_json::object();
  // The file lists keys in sorted order while ordered_json keeps insertion order, so the expected
  // entries pass through a map first. Sorting is by text: f1, f10, f11, f2.
  std::map<std::string, ordered_json> sorted;
  for (size_t i = 0; i < std::size(floats); ++i) {
    const std::string key = "f" + std::to_string(i);
    PlayerPrefs::SetFloat(key, floats[i]);
    // The library holds floating values as double, so 0.1f is spelled as its widened value,
    // 0.10000000149011612.
    sorted[key] = {{"float", floats[i]}};
  }
  for (size_t i = 0; i < std::size(ints); ++i) {
    const std::string key = "i" + std::to_string(i);
    PlayerPrefs::SetInt(key, ints[i]);
    sorted[key] = {{"int", ints[i]}};
  }
  for (size_t i = 0; i < std::size(strings); ++i) {
    // Putting the string into the key runs the same escaping and replacement on keys as on values.
    const std::string key = "s" + std::to_string(i) + strings[i];  // odd keys too
    PlayerPrefs::SetString(key, strings[i]);
    sorted[key] = {{"string", strings[i]}};
  }
  for (auto& [k, v] : sorted) expected[k] = v;
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(*Files::ReadAll(file()), Json::Dump(expected));

  // An emptied store still writes a file, holding an empty object, rather than removing it.
  PlayerPrefs::DeleteAll();
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(*Files::ReadAll(file()), "{}");
}
