// Damaged save records, in both save modes and with the game's own encoding: loading and saving
// again must never crash and never lose a stored value. Each stored record either loads with
// every value it holds still in the saved one, or is kept byte for byte under a corrupt name.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/encoding.h"
#include "engine/platform/files.h"
#include "engine/platform/prefs.h"
#include "tests/game/core/decor_run.h"
#include "tests/support/fuzz.h"

using namespace eng;
namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

constexpr const char* kDevice = "0123456789abcdef0123456789abcdef";
constexpr const char* kDecor = R"({"CategoryAssets":[
  {"Name":"CharacterChanger","OptionDatas":[{},{"UnlockType":"Coin","Price":300}]},
  {"Name":"PetChanger","OptionDatas":[{},{}]}]})";
constexpr const char* kUser =
    R"({"IsNoAd":false,"StartTimeString":"1/1/2026 9:00:00 AM","CurrentLanguage":"vi",)"
    R"("LocaleId":2,"IsVibrationOn":true,"IsMusicOn":false,"IsSoundOn":true,)"
    R"("CompletedTutorial":true,"IsRateUs":false,"IsFirstLuckWheel":true,"IsSelectedGender":false,)"
    R"("IsSelectedLanguage":false,"IsFirstGame":false,"Money":4242,)"
    R"("Tracking":{"Jelly":3,"Supermarket":1,"Spin":2,"Job":0}})";
constexpr const char* kDecorRecord =
    R"({"CategoryDataList":[{"ID":0,"SelectedItemID":1,"UnlockedItems":[0,1]},)"
    R"({"ID":1,"SelectedItemID":0,"UnlockedItems":[0,1]}]})";

// Every value of `stored` is in `saved` at the same place. Keys the record does not have are
// not fields (nothing to keep); null list entries may become empty entries; lists may grow.
bool Kept(const ordered_json& stored, const ordered_json& saved, std::string path,
          std::string& why) {
  if (stored.is_object()) {
    if (!saved.is_object()) return why = path + " is no longer an object", false;
    for (auto it = stored.begin(); it != stored.end(); ++it) {
      auto s = saved.find(it.key());
      if (s != saved.end() && !Kept(it.value(), *s, path + "." + it.key(), why)) return false;
    }
    return true;
  }
  if (stored.is_array()) {
    if (!saved.is_array() || saved.size() < stored.size())
      return why = path + " lost entries", false;
    for (size_t i = 0; i < stored.size(); ++i)
      if (!stored[i].is_null() &&
          !Kept(stored[i], saved[i], path + "[" + std::to_string(i) + "]", why))
        return false;
    return true;
  }
  if (stored != saved) return why = path + ": " + stored.dump() + " became " + saved.dump(), false;
  return true;
}

// Memory-backed when the machine has it: every save syncs, and the syncs are the run's cost.
fs::path FastTempRoot() {
  std::error_code ec;
  fs::path shm = "/dev/shm";
  if (fs::is_directory(shm, ec) && ::access(shm.c_str(), W_OK) == 0)
    return shm / ("snack-recordfuzz-" + std::to_string(::getpid()));
  return fs::temp_directory_path() / ("snack-recordfuzz-" + std::to_string(::getpid()));
}

struct Stored {
  std::string key, raw;  // the bytes (file mode) or preference text (preferences mode) as stored
  std::string text;      // the JSON that was encoded, before any damage to the encoding
};

}  // namespace

TEST(RecordFuzz, DamagedRecordsAreLoadedWholeOrKeptAside) {
  struct Dir {
    fs::path path = FastTempRoot();
    ~Dir() { fs::remove_all(path); }
  } tmp;
  fuzz::Mutator m(fuzz::Seed(20260101));
  const int kRuns = fuzz::Runs(400);
  int loaded = 0, setAside = 0;
  for (int run = 0; run < kRuns; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    const ESaveType mode = run % 2 ? ESaveType::File : ESaveType::PlayerPrefs;
    fs::remove_all(tmp.path);
    fs::create_directories(tmp.path / "Save");
    std::vector<Stored> stored;
    for (auto [key, seed] : {std::pair{"DataUser", kUser}, {"Decor.DataDecor", kDecorRecord}}) {
      Stored s{key, {}, m.Chance(15) ? std::string(seed) : m.Any(seed)};
      if (mode == ESaveType::File) {
        s.raw = Xor(s.text, kDevice);
        if (m.Chance(10)) s.raw = m.Bytes(s.raw);  // damage below the scrambling
        Files::WriteAtomic(tmp.path / "Save" / key, s.raw);
      } else {
        s.raw = Base64::Encode(s.text);
        if (m.Chance(10)) s.raw = m.Bytes(s.raw);
        PlayerPrefs::Open(tmp.path);
        PlayerPrefs::SetString(key, s.raw);
        PlayerPrefs::Close();
        // What the file holds: the preferences file is UTF-8 JSON, so bytes that are not UTF-8
        // never reach it as they were.
        PlayerPrefs::Open(tmp.path);
        s.raw = PlayerPrefs::TryGetString(key).value_or("");
        PlayerPrefs::Close();
      }
      stored.push_back(std::move(s));
    }
    ScopedLogCapture log;
    {
      DecorRun game(tmp.path, kDecor);
      game.engine.app().deviceUniqueIdentifier = kDevice;
      game.dm->SaveType = mode;
      ASSERT_NE(game.decor(), nullptr);
      game.engine.SetPaused(true);  // saves every record
      game.engine.Step(1.0 / 60);
    }
    PlayerPrefs::Open(tmp.path);
    for (const Stored& s : stored) {
      SCOPED_TRACE(s.key + " stored as " + s.text);
      // Kept aside byte for byte?
      bool kept = false;
      for (int n = 1; n < 4 && !kept; ++n) {
        std::string aside = s.key + ".corrupt-" + std::to_string(n);
        kept = mode == ESaveType::File ? Files::ReadAll(tmp.path / "Save" / aside) == s.raw
                                       : PlayerPrefs::TryGetString(aside) == s.raw;
      }
      if (kept) {
        ++setAside;
        EXPECT_TRUE(log.Contains("save record " + s.key + " could not be read"));
        continue;
      }
      // Otherwise it loaded, and every stored value is in the record saved since.
      std::optional<std::string> now;
      if (mode == ESaveType::File) {
        if (auto bytes = Files::ReadAll(tmp.path / "Save" / s.key)) now = Xor(*bytes, kDevice);
      } else if (auto text = PlayerPrefs::TryGetString(s.key)) {
        now = Base64::Decode(*text);
      }
      ASSERT_TRUE(now) << "neither saved again nor kept aside";
      auto before = Json::Parse(mode == ESaveType::File ? Xor(s.raw, kDevice)
                                                        : Base64::Decode(s.raw).value_or(""));
      auto after = Json::Parse(*now);
      ASSERT_TRUE(before && after) << "a record that does not parse was not kept aside";
      std::string why;
      EXPECT_TRUE(Kept(*before, *after, s.key, why)) << why;
      ++loaded;
    }
    PlayerPrefs::Close();
  }
  // The mutations reach both outcomes often enough to mean something.
  EXPECT_GT(loaded, kRuns / 10);
  EXPECT_GT(setAside, kRuns / 2);
  std::printf("record fuzz: %d records loaded whole, %d kept aside\n", loaded, setAside);
}
