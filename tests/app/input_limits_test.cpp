// The real game started on folders and content holding what no game writes: files too large to
// read, nesting too deep, pipes where files should be, fields of the wrong type. Every start ends
// normally, says what it refused, and leaves every other record as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "app/game_process.h"
#include "engine/platform/asset_dir.h"
#include "support/temp_dir.h"

#ifdef SNACK_GAME_EXE
namespace {

namespace fs = std::filesystem;
using game_process::ReadText;
using game_process::Spawn;
using game_process::WriteText;

struct GameRun {
  int status = 0;
  std::string log;
  bool ok() const { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }
};

// `timeout` ends a start that hangs, so a hang fails the test instead of stalling it.
GameRun Start(const fs::path& data, const fs::path& work, const std::string& seconds = "3") {
  fs::path log = work / "game.log";
  GameRun r;
  r.status = Spawn({"timeout", "60", SNACK_GAME_EXE, "--headless", "--seconds", seconds,
                    "--data-dir", data.string()},
                   log, false);
  r.log = ReadText(log);
  return r;
}

// Every file of the folder with its bytes, except those named in `except` and set-aside copies.
std::map<std::string, std::string> Snapshot(const fs::path& data,
                                            const std::set<std::string>& except) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(data)) {
    std::string rel = fs::relative(e.path(), data).string();
    if (e.is_regular_file() && !except.contains(rel) && rel.find(".corrupt-") == std::string::npos)
      files[rel] = ReadText(e.path());
  }
  return files;
}

void MakeHuge(const fs::path& file) {
  WriteText(file, "{");
  fs::resize_file(file, uintmax_t{100} << 30);  // sparse: no room is taken
}

class InputLimits : public ::testing::Test {
 protected:
  TempDir work{"input-limits"};
  fs::path data = work.path / "data";

  void SetUp() override {
    GameRun first = Start(data, work.path);
    ASSERT_TRUE(first.ok()) << first.log;
  }
};

// One planted file per case: the start goes on, the file is kept aside whole, and every record
// the case did not touch is byte for byte what it was.
TEST_F(InputLimits, UnusableSavedFilesAreSetAsideAndNothingElseChanges) {
  struct Case {
    const char* what;
    std::string file;  // relative to the data folder
    std::function<void(const fs::path&)> plant;
    const char* line;  // in the log
  } const cases[] = {
      {"a 100 GiB user record", "Save/DataUser", MakeHuge,
       "save record DataUser could not be read (the file cannot be read: larger than 4 MiB)"},
      {"a 100 GiB decor record", "Save/Decor.DataDecor", MakeHuge,
       "save record Decor.DataDecor could not be read"},
      {"a 100 GiB prefs.json", "prefs.json", MakeHuge, "cannot be used (larger than 4 MiB)"},
      {"a prefs.json nested 200,000 deep", "prefs.json",
       [](const fs::path& f) { WriteText(f, std::string(200000, '[') + std::string(200000, ']')); },
       "is corrupt"},
      {"a pipe for prefs.json", "prefs.json",
       [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
       "cannot be used (it is not a regular file)"},
      {"a 100 GiB device_id", "device_id", MakeHuge, "is unusable (larger than 4096 bytes)"},
  };
  fs::path pristine = work.path / "pristine";
  fs::copy(data, pristine, fs::copy_options::recursive);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(data);
    fs::copy(pristine, data, fs::copy_options::recursive);
    auto before = Snapshot(data, {c.file, "prefs.json", "device_id"});
    fs::remove(data / c.file);
    c.plant(data / c.file);
    GameRun r = Start(data, work.path);
    EXPECT_TRUE(r.ok()) << r.log.substr(0, 4000);
    EXPECT_NE(r.log.find(c.line), std::string::npos) << r.log.substr(0, 4000);
    EXPECT_TRUE(fs::exists(fs::path(data / c.file).concat(".corrupt-1")));
    auto after = Snapshot(data, {c.file, "prefs.json", "device_id"});
    for (const auto& [name, bytes] : before) {
      auto it = after.find(name);
      EXPECT_TRUE(it != after.end() && it->second == bytes) << name << " changed";
    }
  }
}

// A wrong-typed profile field is named, and the entry is kept aside as it was, not overwritten.
TEST_F(InputLimits, ProfileOfTheWrongShapeIsSetAsideNamingTheField) {
  const std::string bad =
      R"({"Name":"Ann","Level":"five","ExperiencePoint":"x","AvatarId":0,"IsLevelUp":false})";
  nlohmann::json prefs = nlohmann::json::parse(ReadText(data / "prefs.json"));
  prefs["profile_data"] = {{"string", bad}};
  WriteText(data / "prefs.json", prefs.dump());
  GameRun r = Start(data, work.path);
  EXPECT_TRUE(r.ok()) << r.log;
  EXPECT_NE(r.log.find("preferences entry profile_data could not be read (field 'Level' has the "
                       "wrong type); kept as profile_data.corrupt-1"),
            std::string::npos)
      << r.log;
  prefs = nlohmann::json::parse(ReadText(data / "prefs.json"));
  EXPECT_EQ(prefs["profile_data.corrupt-1"]["string"], bad);
  nlohmann::json fresh = nlohmann::json::parse(prefs["profile_data"]["string"].get<std::string>());
  EXPECT_EQ(fresh["Level"], 1);
}

// Content files where a pipe stands (nobody writes it) are refused at once: the start does not
// wait on them.
TEST_F(InputLimits, PipesForContentFilesAreRefusedWithoutWaiting) {
  const fs::path shipped = eng::AssetDir();
  fs::path assets = work.path / "assets";
  fs::copy(shipped, assets, fs::copy_options::recursive);
  for (const char* name : {"sounds.json", "sdk_settings.json", "lucky_wheel.json"}) {
    fs::remove(assets / "config" / name);
    ASSERT_EQ(::mkfifo((assets / "config" / name).c_str(), 0600), 0);
  }
  ::setenv("SNACK_ASSETS", assets.c_str(), 1);
  GameRun r = Start(data, work.path, "8");
  ::setenv("SNACK_ASSETS", shipped.c_str(), 1);
  EXPECT_TRUE(r.ok()) << r.log.substr(0, 4000);
  for (const char* name : {"sounds.json", "sdk_settings.json", "lucky_wheel.json"})
    EXPECT_NE(r.log.find(name), std::string::npos) << name << " is not named:\n" << r.log;
}

// An unknown first scene is refused before the data folder is made or touched.
TEST_F(InputLimits, UnknownStartSceneLeavesTheFolderUntouched) {
  fs::path fresh = work.path / "fresh";
  fs::path log = work.path / "scene.log";
  int status = Spawn({SNACK_GAME_EXE, "--headless", "--seconds", "1", "--data-dir", fresh.string(),
                      "--start-scene", "Nowhere"},
                     log, false);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
  EXPECT_NE(ReadText(log).find("unknown start scene 'Nowhere'"), std::string::npos);
  EXPECT_FALSE(fs::exists(fresh));
  auto before = Snapshot(data, {});
  status = Spawn({SNACK_GAME_EXE, "--headless", "--seconds", "1", "--data-dir", data.string(),
                  "--start-scene", "Nowhere"},
                 log, false);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
  EXPECT_EQ(Snapshot(data, {}), before);
}

// Under a file-size limit of one block, a new folder's first small preferences are written and
// the later, larger ones fail with a line each, the smaller file staying whole; the limit's
// signal does not end the game.
TEST_F(InputLimits, FileSizeLimitFailsTheSaveNotTheGame) {
  fs::path fresh = work.path / "limited";
  fs::path log = work.path / "limit.log";
  // The limit is the game's alone: its output goes through a pipe to an unlimited writer.
  int status = Spawn({"sh", "-c", "{ ulimit -f 1; \"$0\" \"$@\"; echo \"exit=$?\"; } 2>&1 | cat",
                      SNACK_GAME_EXE, "--headless", "--seconds", "3", "--data-dir", fresh.string()},
                     log, false);
  std::string text = ReadText(log);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_NE(text.find("exit=0"), std::string::npos)
      << text.substr(text.size() > 2000 ? text.size() - 2000 : 0);
  EXPECT_NE(text.find("could not save '" + (fresh / "prefs.json").string() + "': File too large"),
            std::string::npos)
      << text.substr(0, 3000);
  EXPECT_TRUE(nlohmann::json::parse(ReadText(fresh / "prefs.json"), nullptr, false).is_object());
}

}  // namespace
#endif
