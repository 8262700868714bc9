#include <gtest/gtest.h>

#include <unistd.h>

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
class FakeDataDecor : public GameData {
  ENG_COMPONENT(FakeDataDecor, "Decor.DataDecor")
 public:
  DecorBody body;
  int saves = 0;
  void NewData() override { body = DecorBody{{0}, 0}; }
  void SaveData() override {
    ++saves;
    DataManager::Instance()->SaveData(GetName(), body);
  }
  void LoadData() override {
    if (auto b = DataManager::Instance()->LoadData<DecorBody>(GetName()))
      body = *b;
    else
      NewData();
  }
};
}  // namespace Decor

namespace Jelly {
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
  void SaveData() override {
    ++saves;
    DataUser::SaveData();
  }
};

// One run of the game: an engine, a data folder, a data manager holding the records.
struct GameRun {
  Engine engine;
  DataManager* dm = nullptr;
  GameRun(const fs::path& dir, ESaveType mode, bool withEmptySlot = false) {
    engine.app().persistentDataPath = dir.string();
    engine.app().deviceUniqueIdentifier = "device-1234";
    PlayerPrefs::Open(dir);
    ServiceLocator::ResetStatics();
    GameObject* go = GameObject::Create("DataManager");
    go->AddComponent<DataUser>();
    go->AddComponent<Decor::FakeDataDecor>();
    dm = go->AddComponent<DataManager>();
    dm->SaveType = mode;
    if (withEmptySlot) dm->GameDatasList.emplace_back(nullptr);
    dm->GameDatasList.emplace_back(go->GetComponent<DataUser>());
    dm->GameDatasList.emplace_back(go->GetComponent<Decor::FakeDataDecor>());
  }
  ~GameRun() { PlayerPrefs::Close(); }
  DataUser* user() { return DataManager::Instance()->GetData<DataUser>(); }
};

struct DataTest : ::testing::TestWithParam<ESaveType> {
  fs::path dir;
  ScopedLogCapture log;
  void SetUp() override {
    dir = fs::temp_directory_path() / ("snack-data-" + std::to_string(::getpid()) + "-" +
                                       std::to_string(reinterpret_cast<uintptr_t>(this)));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
};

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
  EXPECT_EQ(json.rfind("{\"IsNoAd\":false,\"StartTimeString\":\"", 0), 0u) << json;
  EXPECT_EQ(json.find("StartTime\""), std::string::npos) << "StartTime itself is not saved";
  EXPECT_NE(json.find("\"IsVibrationOn\":true,\"IsMusicOn\":false,\"IsSoundOn\":true"),
            std::string::npos);
  EXPECT_NE(
      json.find("\"Money\":0,\"Tracking\":{\"Jelly\":0,\"Supermarket\":0,\"Spin\":0,\"Job\":0}}"),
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
    EXPECT_EQ(PlayerPrefs::GetString("DataUser.corrupt"), "%%% not base64");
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
      user->saves = decor->saves = 0;
      engine.Quit();
      EXPECT_EQ(user->saves, 1);
      EXPECT_EQ(decor->saves, c.managerSaves ? 1 : 0);
      PlayerPrefs::Close();
    }
    GameRun again(dir, GetParam());
    EXPECT_FALSE(again.user()->HasSelectedLanguage());
    EXPECT_EQ(again.user()->DataSave().CurrentLanguage, "vi");
  }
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
  EXPECT_EQ(run.dm->GetData<DataLevel>(), nullptr);
}

TEST_F(DataTest, ScramblingWorksWithoutDeviceIdAndBadStartTimeCountsFromNow) {
  GameRun run(dir, ESaveType::File);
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
