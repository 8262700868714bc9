/*
 * Runs the data manager end to end: each GameRun builds an engine, a manager and its records over
 * a temporary folder, and a later run on the same folder shows what really reached storage. The
 * fixture's parameter picks the storage: scrambled files under Save, or Base64 text in the
 * preferences. Store and Stored reach the same values without the manager, so tests can plant a
 * damaged record first and inspect the result afterwards. PlayerPrefs, the service locator and the
 * file fault hook are static state shared by the runs, so one run's scope must end before the next
 * begins.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>

#include <filesystem>

#include "engine/platform/encoding.h"
#include "engine/platform/files.h"
#include "engine/platform/prefs.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/core/service_locator.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

struct DecorBody {
  std::vector<int> owned;
  int selected = 0;
};
ENG_RECORD_FIELDS(DecorBody, owned, selected)

namespace Decor {
// A second record beside DataUser, there to show that trouble with one record leaves the other
// alone. Its registered name is also its storage key, because both calls to the manager pass
// GetName().
class FakeDataDecor : public GameData {
  ENG_COMPONENT(FakeDataDecor, "Decor.DataDecor")
 public:
  DecorBody body;
  // Raised before the manager is asked, so it counts calls to SaveData even if the manager then
  // writes nothing.
  int saves = 0;
  void NewData() override { body = DecorBody{{0}, 0}; }
  void SaveData() override {
    ++saves;
    DataManager::Instance()->SaveData(GetName(), body);
  }
  // An empty result from the manager means there is nothing usable to read; the defaults then
  // replace whatever body held, so it is filled either way.
  void LoadData() override {
    if (auto b = DataManager::Instance()->LoadData<DecorBody>(GetName()))
      body = *b;
    else
      NewData();
  }
};
}  // namespace Decor

namespace Jelly {
// Shares its short class name with the Dalgona asset below. Only the namespace part of the
// registered name tells the two apart, which the lookup test relies on.
class LiquidMoldAsset : public GameAsset {
  ENG_TYPE_NAME("Jelly.LiquidMoldAsset")
};
}  // namespace Jelly
namespace Dalgona {
class LiquidMoldAsset : public GameAsset {
  ENG_TYPE_NAME("Dalgona.LiquidMoldAsset")
};
}  // namespace Dalgona

// The user record, counting its saves (each one a write).
class CountingUser : public DataUser {
 public:
  int saves = 0;
  // Counts, then does the real save, so the record still reaches storage and a following run can
  // read it back.
  void SaveData() override {
    ++saves;
    DataUser::SaveData();
  }
};

// One run of the game: an engine, a data folder, a data manager holding the records.
struct GameRun {
  Engine engine;
  DataManager* dm = nullptr;
  // Paths and device id are set before anything can read or write. SaveType and the record list
  // are filled in before the first lookup, so the records load from the storage under test.
  GameRun(const fs::path& dir, ESaveType mode, bool withEmptySlot = false) {
    engine.app().persistentDataPath = dir.string();
    engine.app().deviceUniqueIdentifier = "device-1234";
    PlayerPrefs::Open(dir);
    // Clears what an earlier run in the same process left registered, so that
    // DataManager::Instance() in user() finds this run's manager.
    ServiceLocator::ResetStatics();
    GameObject* go = GameObject::Create("DataManager");
    go->AddComponent<DataUser>();
    go->AddComponent<Decor::FakeDataDecor>();
    dm = go->AddComponent<DataManager>();
    dm->SaveType = mode;
    // The empty slot goes in front of both records, so a search through the list meets it before
    // it can reach either of them.
    if (withEmptySlot) dm->GameDatasList.emplace_back(nullptr);
    dm->GameDatasList.emplace_back(go->GetComponent<DataUser>());
    dm->GameDatasList.emplace_back(go->GetComponent<Decor::FakeDataDecor>());
  }
  // This body runs before the engine member is destroyed, so the preferences are already closed
  // when the engine goes away.
  ~GameRun() { PlayerPrefs::Close(); }
  // Looks the record up through the static instance, as game code does, instead of through dm. It
  // gives null when an empty slot stands before the record.
  DataUser* user() { return DataManager::Instance()->GetData<DataUser>(); }
};

// TEST_P cases run once per storage mode. TEST_F cases share the folder handling but name their
// mode themselves; they have no parameter, so they must not call GetParam().
struct DataTest : ::testing::TestWithParam<ESaveType> {
  fs::path dir;
  ScopedLogCapture log;
  void SetUp() override {
    // The process id keeps test processes running side by side apart, and the fixture's address
    // separates tests within one. An address can be reused, hence the removal before the folder is
    // created.
    dir = fs::temp_directory_path() / ("snack-data-" + std::to_string(::getpid()) + "-" +
                                       std::to_string(reinterpret_cast<uintptr_t>(this)));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
};

// Must stay equal to the device id that GameRun sets, since File mode scrambles records with that
// id as the key.
constexpr const char* kDevice = "device-1234";

// A record body as the game stores it, written before or read after a run.
void Store(const fs::path& dir, ESaveType mode, const std::string& key, const std::string& json) {
  if (mode == ESaveType::File) {
    fs::create_directories(dir / "Save");
    // A failed ASSERT returns from Store only; the calling test is marked failed but carries on.
    ASSERT_TRUE(Files::WriteAtomic(dir / "Save" / key, Xor(json, kDevice)));
  } else {
    // Opens and closes the preferences itself, so call Store before a GameRun is built, not while
    // one is alive.
    PlayerPrefs::Open(dir);
    PlayerPrefs::SetString(key, Base64::Encode(json));
    PlayerPrefs::Close();
  }
}
// Undoes the encoding of the given mode. An absent record and one that is not valid Base64 both
// give "(missing)", which cannot be mistaken for a JSON record. Call it once the run has ended, as
// it closes the preferences.
std::string Stored(const fs::path& dir, ESaveType mode, const std::string& key) {
  if (mode == ESaveType::File) {
    auto bytes = Files::ReadAll(dir / "Save" / key);
    return bytes ? Xor(*bytes, kDevice) : std::string("(missing)");
  }
  PlayerPrefs::Open(dir);
  auto text = PlayerPrefs::TryGetString(key);
  PlayerPrefs::Close();
  auto decoded = text ? Base64::Decode(*text) : std::nullopt;
  return decoded ? *decoded : std::string("(missing)");
}

std::string LogText(ScopedLogCapture& log) {
  std::string out;
  for (const auto& e : log.sink().entries()) out += e.text + "\n";
  return out;
}
// Counts log entries that contain the text, not occurrences: an entry holding it twice adds one.
int LogCount(ScopedLogCapture& log, std::string_view needle) {
  int n = 0;
  for (const auto& e : log.sink().entries()) n += e.text.find(needle) != std::string::npos;
  return n;
}

// Fails reads (and, when asked, renames) of one file, as a permission or I/O error would.
struct UnreadableFile {
  // The hook answers 0 to let an operation through, or an errno value to make it fail. It is
  // global, so it covers every file operation until the destructor removes it.
  UnreadableFile(std::string name, bool alsoRename) {
    Files::SetFaultHook([name, alsoRename](Files::Op op, const fs::path& p) {
      // Compares the whole file name, so a fault on "DataUser" leaves "DataUser.corrupt-1"
      // readable.
      if (p.filename() != name) return 0;
      if (op == Files::Op::Read) return EACCES;
      return op == Files::Op::Rename && alsoRename ? EACCES : 0;
    });
  }
  ~UnreadableFile() { Files::SetFaultHook(nullptr); }
};

// Becomes the last part of the test's name. GoogleTest accepts only letters, digits and
// underscores there, and the names must differ from each other.
std::string ModeName(const ::testing::TestParamInfo<ESaveType>& i) {
  return i.param == ESaveType::File ? "File" : "Prefs";
}

}  // namespace

TEST_P(DataTest, FirstRunDefaultsThenSecondRunReadsBack) {
  {
    GameRun run(dir, GetParam());
    DataUser* u = run.user();
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->GetMoney(), 0);
    EXPECT_TRUE(u->HasMusic() && u->HasSound() && u->HasVibration());
    EXPECT_TRUE(u->DataSave().IsFirstGame);
    EXPECT_EQ(
        u->Tracking().Jelly + u->Tracking().Supermarket + u->Tracking().Spin + u->Tracking().Job,
        0);
    EXPECT_FALSE(run.dm->HasData("DataUser"))
        << "the new user record is not written until it changes";
    // Nothing below calls SaveData by hand: the setters and the tracking counter must get their
    // changes stored by themselves for the second run to see them.
    u->SetMusic(false);
    u->UpdateMoney(1234);
    u->Tracking().AddJelly();
    u->Tracking().AddJelly();
    EXPECT_EQ(u->Tracking().Jelly, 2);
  }
  GameRun again(dir, GetParam());
  DataUser* u = again.user();
  EXPECT_FALSE(u->HasMusic());
  EXPECT_EQ(u->GetMoney(), 1234);
  EXPECT_EQ(u->Tracking().Jelly, 2);
}

TEST_P(DataTest, StoredFormatIsCompactJsonInDeclarationOrder) {
  GameRun run(dir, GetParam());
  // A new record is not written until it changes, so one setting is changed to have something to
  // read.
  run.user()->SetMusic(false);
  std::string json;
  if (GetParam() == ESaveType::File) {
    auto bytes = Files::ReadAll(dir / "Save" / "DataUser");
    ASSERT_TRUE(bytes);
    json = Xor(*bytes, "device-1234");
  } else {
    auto decoded = Base64::Decode(PlayerPrefs::GetString("DataUser"));
    ASSERT_TRUE(decoded);
    json = *decoded;
  }
  // rfind with position 0 matches only at the very start, so this fixes the first two fields and
  // their order while leaving the value of StartTimeString open.
  EXPECT_EQ(json.rfind("{\"IsNoAd\":false,\"StartTimeString\":\"", 0), 0u) << json;
  EXPECT_EQ(json.find("StartTime\""), std::string::npos) << "StartTime itself is not saved";
  EXPECT_NE(json.find("\"IsVibrationOn\":true,\"IsMusicOn\":false,\"IsSoundOn\":true"),
            std::string::npos);
  // The last brace closes the record itself, which makes PendingClaim the final field.
  EXPECT_NE(
      json.find("\"Money\":0,\"Tracking\":{\"Jelly\":0,\"Supermarket\":0,\"Spin\":0,\"Job\":0},"
                "\"PendingClaim\":{}}"),
      std::string::npos);
}

TEST_P(DataTest, CorruptRecordIsSetAsideAndOthersStillLoad) {
  {
    GameRun run(dir, GetParam());
    run.user()->UpdateMoney(500);
    auto* decor = run.dm->GetData<Decor::FakeDataDecor>();
    decor->body.selected = 3;
    decor->SaveData();
  }
  std::string bad = "{\"IsNoAd\":fal";  // truncated
  if (GetParam() == ESaveType::File) {
    ASSERT_TRUE(Files::WriteAtomic(dir / "Save" / "DataUser", Xor(bad, "device-1234")));
  } else {
    PlayerPrefs::Open(dir);
    // Fails one stage earlier than the file case: here the Base64 does not decode, while the file
    // unscrambles well and then breaks off inside the JSON.
    PlayerPrefs::SetString("DataUser", "%%% not base64");
    PlayerPrefs::Close();
  }
  GameRun again(dir, GetParam());
  DataUser* u = again.user();
  EXPECT_EQ(u->GetMoney(), 0) << "the unreadable record starts fresh";
  EXPECT_EQ(again.dm->GetData<Decor::FakeDataDecor>()->body.selected, 3) << "others still load";
  EXPECT_TRUE(log.Contains("save record DataUser could not be read"));
  if (GetParam() == ESaveType::File) {
    bool found = false;
    for (auto& f : Files::ListFiles(dir / "Save"))
      if (f.filename().string().rfind("DataUser.corrupt", 0) == 0) {
        found = true;
        EXPECT_EQ(Xor(*Files::ReadAll(f), "device-1234"), bad) << "the bad bytes are kept";
      }
    EXPECT_TRUE(found);
  } else {
    // The value set aside is the raw stored text, not a decoded form, so nothing of it is lost.
    EXPECT_EQ(PlayerPrefs::GetString("DataUser.corrupt-1"), "%%% not base64");
  }
}

TEST_P(DataTest, QuitClearsLanguageChosenButKeepsLanguage) {
  {
    GameRun run(dir, GetParam());
    DataUser* u = run.user();
    u->DataSave().CurrentLanguage = "vi";
    u->DataSave().IsSelectedLanguage = true;
    u->SaveData();
    run.engine.Step(1.0 / 60);
    // No save follows, so Quit itself has to store the cleared flag for the next run to read it.
    run.engine.Quit();
  }
  GameRun again(dir, GetParam());
  EXPECT_FALSE(again.user()->HasSelectedLanguage());
  EXPECT_EQ(again.user()->DataSave().CurrentLanguage, "vi");
}

// Quit hooks run in hierarchy order: the game keeps its records below the data manager, but
// either order writes each record once, with the quit's change in it.
TEST_P(DataTest, QuitWritesEachRecordOnceWhicheverHookRunsFirst) {
  struct Case {
    const char* what;
    bool managerFirst, managerSaves;
  };
  const Case cases[] = {{"the data manager's quit hook first", true, true},
                        {"the user record's quit hook first", false, true},
                        {"no data manager left to save", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
      Engine engine;
      engine.app().persistentDataPath = dir.string();
      engine.app().deviceUniqueIdentifier = "device-1234";
      PlayerPrefs::Open(dir);
      ServiceLocator::ResetStatics();
      GameObject* go = GameObject::Create("DataManager");
      // With managerFirst the records sit on a child of the manager's object; otherwise all three
      // share one object and the manager is added last. That is what turns the order of the quit
      // hooks round.
      GameObject* records = c.managerFirst ? GameObject::Create("Records", go->transform()) : go;
      DataManager* dm = c.managerFirst ? go->AddComponent<DataManager>() : nullptr;
      auto* user = records->AddComponent<CountingUser>();
      auto* decor = records->AddComponent<Decor::FakeDataDecor>();
      if (!dm) dm = go->AddComponent<DataManager>();
      dm->SaveType = GetParam();
      dm->GameDatasList = {user, decor};
      ASSERT_EQ(DataManager::Instance(), dm);
      user->DataSave().CurrentLanguage = "vi";
      user->DataSave().IsSelectedLanguage = true;
      engine.Step(1.0 / 60);
      if (!c.managerSaves) dm->set_enabled(false);
      // Set to zero just before Quit, so that only saves caused by quitting are counted.
      user->saves = decor->saves = 0;
      engine.Quit();
      EXPECT_EQ(user->saves, 1);
      // The user record saves itself on quitting even with the manager disabled; the fake decor
      // record has no such hook and depends on the manager.
      EXPECT_EQ(decor->saves, c.managerSaves ? 1 : 0);
      PlayerPrefs::Close();
    }
    GameRun again(dir, GetParam());
    EXPECT_FALSE(again.user()->HasSelectedLanguage());
    EXPECT_EQ(again.user()->DataSave().CurrentLanguage, "vi");
  }
}

// Values the reader would replace with defaults field by field: the whole record is kept aside
// instead, with a line naming the record and the field, and the record starts fresh.
TEST_P(DataTest, WrongTypedOrWrongCasedFieldSetsTheRecordAside) {
  struct Case {
    std::string json;
    const char* field;
  };
  const Case cases[] = {
      {R"({"IsNoAd":false,"Money":"500"})", "field 'Money' has the wrong type"},
      {R"({"IsNoAd":"yes","Money":500})", "field 'IsNoAd' has the wrong type"},
      {R"({"Money":500,"Tracking":{"Jelly":2.5}})", "field 'Tracking.Jelly' has the wrong type"},
      {R"({"money":500})", "field 'money' is not spelled as the record's field"},
      {R"({"Money":500,"Tracking":[1,2]})", "field 'Tracking' has the wrong type"},
  };
  // The cases share one folder and each leaves its record aside, so the number grows: the first
  // case expects DataUser.corrupt-1, the fifth DataUser.corrupt-5.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    Store(dir, GetParam(), "DataUser", c.json);
    // A capture for this case alone, so a message from an earlier case cannot satisfy the check.
    ScopedLogCapture caseLog;
    {
      GameRun run(dir, GetParam());
      EXPECT_EQ(run.user()->GetMoney(), 0) << "starts fresh";
      // The fresh record is written under the old name here, so the checks below can tell it from
      // the original kept aside.
      run.engine.SetPaused(true);  // saves every record
      run.engine.Step(1.0 / 60);
    }
    const std::string aside = "DataUser.corrupt-" + std::to_string(++n);
    EXPECT_TRUE(caseLog.Contains(
        fmt::format("save record DataUser could not be read ({}); kept as {}; it starts fresh",
                    c.field, aside)))
        << LogText(caseLog);
    EXPECT_EQ(Stored(dir, GetParam(), aside), c.json) << "the stored value is kept on disk";
    EXPECT_NE(Stored(dir, GetParam(), "DataUser").find("\"Money\":0"), std::string::npos);
  }
}

TEST_P(DataTest, AbsentFieldsTakeTheirDefaultsSilently) {
  Store(dir, GetParam(), "DataUser", R"({"Money":77,"Tracking":{"Spin":3}})");
  GameRun run(dir, GetParam());
  EXPECT_EQ(run.user()->GetMoney(), 77);
  EXPECT_EQ(run.user()->Tracking().Spin, 3);
  EXPECT_TRUE(run.user()->HasMusic());
  // A missing field is normal, unlike one with a wrong type, so it must leave neither a warning
  // nor an error.
  EXPECT_EQ(log.sink().Count(LogLevel::Error) + log.sink().Count(LogLevel::Warning), 0)
      << LogText(log);
}

INSTANTIATE_TEST_SUITE_P(Modes, DataTest,
                         ::testing::Values(ESaveType::PlayerPrefs, ESaveType::File), ModeName);

TEST_F(DataTest, LookupsCompareFullNamesAndStopAtEmptySlot) {
  {
    GameRun run(dir, ESaveType::File, /*withEmptySlot=*/true);
    EXPECT_EQ(run.dm->GetData<DataUser>(), nullptr);
    EXPECT_TRUE(log.Contains("Missing GameData: DataUser"));
  }
  GameRun run(dir, ESaveType::File);
  auto jelly = std::make_shared<Jelly::LiquidMoldAsset>();
  auto dalgona = std::make_shared<Dalgona::LiquidMoldAsset>();
  run.dm->AssetsList = {jelly, dalgona};
  EXPECT_EQ(run.dm->GetAsset<Jelly::LiquidMoldAsset>(), jelly.get());
  EXPECT_EQ(run.dm->GetAsset<Dalgona::LiquidMoldAsset>(), dalgona.get());
  // DataLevel is a known type that was not put in the list, so the search runs to the end and
  // finds nothing.
  EXPECT_EQ(run.dm->GetData<DataLevel>(), nullptr);
}

TEST_F(DataTest, ScramblingWorksWithoutDeviceIdAndBadStartTimeCountsFromNow) {
  GameRun run(dir, ESaveType::File);
  // Cleared after the constructor set it and before the first use of the records, so the save
  // below has no id and must use the fallback key.
  run.engine.app().deviceUniqueIdentifier.clear();
  DataUser* u = run.user();
  u->UpdateMoney(7);
  auto bytes = Files::ReadAll(dir / "Save" / "DataUser");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->find("Money"), std::string::npos) << "still scrambled";
  EXPECT_NE(Xor(*bytes, DataManager::kFallbackDeviceKey).find("\"Money\":7"), std::string::npos);
  u->DataSave().StartTimeString = "31.12.2025 23:00";
  EXPECT_EQ(u->GetTimePlayed(), 0);
  EXPECT_TRUE(log.Contains("does not parse"));
}

// Set Money, make the file unreadable, pause: the value must still be on disk.
TEST_F(DataTest, UnreadableRecordIsSetAsideAndNeverWrittenOver) {
  {
    GameRun run(dir, ESaveType::File);
    run.user()->UpdateMoney(4242);
  }
  {
    // Declared before the run and so destroyed after it: reads fail for the run's whole life.
    // Renaming still works, which lets the file be moved aside unread.
    UnreadableFile unreadable("DataUser", /*alsoRename=*/false);
    GameRun run(dir, ESaveType::File);
    EXPECT_EQ(run.user()->GetMoney(), 0);
    // Pausing saves the fresh record with Money 0. Had the old file not been moved first, this
    // would replace the 4242.
    run.engine.SetPaused(true);
    run.engine.Step(1.0 / 60);
  }
  EXPECT_TRUE(
      log.Contains("save record DataUser could not be read (the file cannot be read: "
                   "Permission denied); kept as DataUser.corrupt-1; it starts fresh"));
  EXPECT_NE(Stored(dir, ESaveType::File, "DataUser.corrupt-1").find("\"Money\":4242"),
            std::string::npos);
}

TEST_F(DataTest, UnreadableRecordThatCannotBeMovedIsNotSavedThatRun) {
  {
    GameRun run(dir, ESaveType::File);
    run.user()->UpdateMoney(4242);
  }
  {
    UnreadableFile unreadable("DataUser", /*alsoRename=*/true);
    GameRun run(dir, ESaveType::File);
    // Two changes and a pause each give the record a reason to be saved. All must be held back,
    // yet the log may say so only once.
    run.user()->UpdateMoney(5);
    run.user()->SetMusic(false);
    run.engine.SetPaused(true);
    run.engine.Step(1.0 / 60);
    run.dm->GetData<Decor::FakeDataDecor>()->SaveData();
  }
  EXPECT_TRUE(
      log.Contains("could not be read (the file cannot be read: Permission denied) nor "
                   "set aside; it starts fresh and is not saved in this run"));
  EXPECT_EQ(LogCount(log, "save record DataUser not saved"), 1) << "said once";
  EXPECT_NE(Stored(dir, ESaveType::File, "DataUser").find("\"Money\":4242"), std::string::npos);
  EXPECT_NE(Stored(dir, ESaveType::File, "Decor.DataDecor"), "(missing)") << "others still save";
  // With the fault gone, the untouched file loads again: the refusal lasted for that run only.
  GameRun after(dir, ESaveType::File);
  EXPECT_EQ(after.user()->GetMoney(), 4242);
}

TEST_F(DataTest, RecordFromAnotherDeviceIdSaysSo) {
  fs::create_directories(dir / "Save");
  // The JSON is valid and only the key differs from GameRun's, so the log should name the key as
  // the cause rather than damage.
  Files::WriteAtomic(dir / "Save" / "DataUser",
                     Xor(R"({"Money":9})", "0123456789abcdef0123456789abcdef"));
  GameRun run(dir, ESaveType::File);
  EXPECT_EQ(run.user()->GetMoney(), 0);
  EXPECT_TRUE(
      log.Contains("save record DataUser could not be read (written with another "
                   "device's key; was the folder's device_id replaced?)"));
  EXPECT_TRUE(Files::Exists(dir / "Save" / "DataUser.corrupt-1"));
}

TEST_F(DataTest, StoredEntryThatIsNotTextIsMovedAsideWhole) {
  // The name DataUser.corrupt-1 is already taken, so the bad entry must go to number 2 and leave
  // the older one as it is.
  Files::WriteAtomic(dir / PlayerPrefs::kFileName,
                     R"({"DataUser":{"int":3},"DataUser.corrupt-1":{"string":"older"}})");
  {
    GameRun run(dir, ESaveType::PlayerPrefs);
    EXPECT_EQ(run.user()->GetMoney(), 0);
    run.user()->UpdateMoney(1);
  }
  EXPECT_TRUE(
      log.Contains("save record DataUser could not be read (the stored entry is not text); "
                   "kept as DataUser.corrupt-2"));
  std::string file = *Files::ReadAll(dir / PlayerPrefs::kFileName);
  EXPECT_NE(file.find(R"("DataUser.corrupt-1":{"string":"older"})"), std::string::npos) << file;
  // Checks the raw file, because the entry must keep its type: it moves as the integer 3, not
  // turned into text.
  EXPECT_NE(file.find(R"("DataUser.corrupt-2":{"int":3})"), std::string::npos) << file;
}

TEST_F(DataTest, UnfinishedSavesAreClearedAtStart) {
  fs::create_directories(dir / "Save");
  Files::WriteAtomic(dir / "Save" / "DataUser.tmp-123-4", "half a rec");
  GameRun run(dir, ESaveType::File);
  // The record is not needed; the call is the first use of the manager, by which time the leftover
  // must be gone.
  run.user();
  EXPECT_FALSE(Files::Exists(dir / "Save" / "DataUser.tmp-123-4"));
  EXPECT_TRUE(log.Contains("removed 1 unfinished save file(s)"));
}
