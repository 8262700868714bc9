#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/audio/audio.h"
#include "engine/platform/culture.h"
#include "engine/platform/prefs.h"
#include "engine/platform/random.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/core/money/collecting_coin.h"
#include "game/core/money/currency_panel.h"
#include "game/core/money/money_item.h"
#include "game/core/money/money_manager.h"
#include "game/core/pool/pool_manager.h"
#include "game/core/service_locator.h"
#include "game/core/ui/ui_manager.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

int g_spawned = 0;

// Counts every coin the pool hands out.
class CoinProbe : public PoolElement {
  ENG_COMPONENT(CoinProbe, "Tests.CoinProbe")
 public:
  void OnSpawned() override { ++g_spawned; }
};

// A user record, an audio manager with the coin clip, and a home screen holding the money panel
// (label, coin flight) under a canvas that also carries the UI manager.
struct MoneyRun : ::testing::Test {
  TempDir tmp{"money"};
  fs::path dir = tmp.path;
  Engine engine;
  ScopedLogCapture log;
  DataUser* user = nullptr;
  PoolManager* pool = nullptr;
  Transform* coinTemplate = nullptr;
  UIManager* ui = nullptr;
  Transform* home = nullptr;
  MoneyManager* money = nullptr;
  Text* label = nullptr;
  JobGame::CollectingCoin* coins = nullptr;
  Transform* coinParent = nullptr;
  int changes = 0;
  ScopedConnection changed;

  MoneyRun() {
    engine.app().persistentDataPath = dir.string();
    PlayerPrefs::Open(dir);
    ServiceLocator::ResetStatics();
    Random::SetSeed(7);
    g_spawned = 0;
    GameObject* go = GameObject::Create("DataManager");
    user = go->AddComponent<DataUser>();
    go->AddComponent<DataManager>()->GameDatasList.emplace_back(user);
    user = DataManager::Instance()->GetData<DataUser>();
    changed = MoneyManager::OnMoneyChanged.Connect([this] { ++changes; });
  }
  ~MoneyRun() override { PlayerPrefs::Close(); }

  static Transform* Child(const char* name, Transform* parent, Vector3 at = {}) {
    Transform* t = GameObject::Create(name, parent)->transform();
    t->set_localPosition(at);
    return t;
  }

  // The scene as data: every field is set before the components wake.
  void Build(int balance, bool withCoinTemplate = true, float flight = 0.3f) {
    user->UpdateMoney(balance);
    // Made before the scene: a template made inside a build would take the build's later objects.
    GameObject* coin = engine.CreateTemplate("Coin");
    coin->AddComponent<CoinProbe>();
    coinTemplate = coin->transform();
    engine.BeginBuild(nullptr);
    auto* audio = GameObject::Create("Audio")->AddComponent<Framework::AudioManager>();
    audio->_soundClipList.push_back(
        std::make_shared<const AudioClip>(AudioClip{"jelly_Coin", 0.05f, {}}));

    pool = GameObject::Create("Pools")->AddComponent<PoolManager>();
    if (withCoinTemplate) pool->poolAsset.poolDataList.push_back({PoolType::Coin, coinTemplate});

    Canvas* canvas = UI::CreateCanvas("Canvas");
    ui = GameObject::Create("UI", canvas->transform())->AddComponent<UIManager>();
    home = Child("Home", canvas->transform());
    GameObject* panel = GameObject::Create("MoneyPanel", home);
    label = GameObject::Create("MoneyText", panel->transform())->AddComponent<Text>();
    coins =
        GameObject::Create("Coins", panel->transform())->AddComponent<JobGame::CollectingCoin>();
    coinParent = Child("CoinParent", coins->transform());
    coins->_coinParent = coinParent;
    coins->_spawnLocation = Child("Spawn", coins->transform(), {0, 0, 0});
    coins->_endPosition = Child("End", coins->transform(), {300, 800, 0});
    coins->_coinLabel = Child("Label", coins->transform(), {300, 800, 0});
    coins->_duration = flight;
    money = panel->AddComponent<MoneyManager>();
    money->_canvasGroup = panel->AddComponent<CanvasGroup>();
    money->_moneyText = label;
    money->_collectingCoin = coins;
    money->_flightCanvas = panel->AddComponent<Canvas>();
    engine.EndBuild();
  }

  void Frame() { engine.Step(1.0 / 60); }
  void Seconds(double s) {
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) Frame();
  }
  // Steps until pred holds (false after the limit).
  bool StepUntil(const std::function<bool()>& pred, double limitSeconds = 20) {
    for (int i = 0; i < static_cast<int>(limitSeconds * 60); ++i) {
      if (pred()) return true;
      Frame();
    }
    return pred();
  }
  double Now() const { return const_cast<Engine&>(engine).time().unscaledTime; }
  int CoinSounds() {
    int n = 0;
    auto& backend = dynamic_cast<NullAudioBackend&>(engine.GetModule<AudioSystem>().backend());
    for (auto& c : backend.calls)
      if (c.op == NullAudioBackend::Op::Play && c.clip == "jelly_Coin") ++n;
    return n;
  }
  int LinesWith(std::string_view needle) {
    int n = 0;
    for (const auto& e : log.sink().entries()) n += e.text.find(needle) != std::string::npos;
    return n;
  }
  int SavedMoney() {
    auto body = DataManager::Instance()->LoadData<DataSaveUser>("DataUser");
    return body ? body->Money : -1;
  }
};

int LabelValue(const Text* t) {
  std::string digits;
  for (char c : t->text)
    if (c != ',') digits += c;
  return std::stoi(digits);
}

// Balance changes: floor at 0, no overflow, counted label, saved record, one notice each.
TEST_F(MoneyRun, UpdateMoneyClampsCountsSavesAndNotifies) {
  struct Case {
    int start, delta, expected;
  } cases[] = {
      {300, -500, 0},
      {0, 1500000, 1500000},
      {2147483000, 1000, INT_MAX},
      {INT_MAX, INT_MAX, INT_MAX},
      {300, INT_MIN, 0},
  };
  Build(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    user->UpdateMoney(c.start);
    money->RefreshMoney();
    Seconds(1.1);
    changes = 0;
    money->UpdateMoney(c.delta);
    EXPECT_EQ(money->_money, c.expected);
    EXPECT_EQ(user->GetMoney(), c.expected);
    EXPECT_EQ(SavedMoney(), c.expected);
    EXPECT_EQ(changes, 1);
    Seconds(1.05);
    EXPECT_EQ(label->text, Culture::FormatN0(c.expected));
  }
}

TEST_F(MoneyRun, SpendCountsTheLabelDownOverOneSecond) {
  Build(300);
  money->RefreshMoney();
  EXPECT_EQ(label->text, "300");
  money->UpdateMoney(-500);
  int last = 300;
  bool between = false;
  for (int i = 0; i < 57; ++i) {
    Frame();
    int v = LabelValue(label);
    EXPECT_LE(v, last);
    between |= v > 0 && v < 300;
    last = v;
  }
  EXPECT_TRUE(between);
  EXPECT_GT(last, 0);  // not there before the second is over
  Seconds(0.1);
  EXPECT_EQ(label->text, "0");
}

TEST_F(MoneyRun, GroupsThousandsAndTheLastCountWins) {
  Build(0);
  money->UpdateMoney(1500000);
  Seconds(1.05);
  EXPECT_EQ(label->text, "1,500,000");
  money->UpdateMoney(1000);
  Seconds(0.5);
  money->UpdateMoney(500);  // the running count is left to finish first
  Seconds(1.1);
  EXPECT_EQ(label->text, "1,501,500");
}

TEST_F(MoneyRun, DebugActionsGoThroughTheManager) {
  Build(500);
  user->AddMoneyDebug();
  EXPECT_EQ(user->GetMoney(), 2500);
  user->SpendMoneyDebug();
  user->SpendMoneyDebug();
  EXPECT_EQ(user->GetMoney(), 0);
  EXPECT_EQ(changes, 3);
}

// Ten coins: the reward is credited and saved at the claim; the label counts it in after the
// first coin's landing punch, one sound per coin, completion 2 s of real time after that (the
// game's time scale does not matter), then the panel is home again.
TEST_F(MoneyRun, CollectMoneyCreditsAtOnceAndTheLabelCountsOnLanding) {
  Build(0);
  money->RefreshMoney();
  Transform* panel = money->transform();
  double doneAt = -1;
  const Vector3 before = panel->position();
  money->CollectMoney(300, 10, [&] { doneAt = Now(); });
  // Raised above every screen and popup where it stands, keeping its corner.
  EXPECT_EQ(panel->parent(), home);
  EXPECT_TRUE(money->_flightCanvas->overrideSorting);
  EXPECT_EQ(money->_flightCanvas->sortingOrder, MoneyManager::kFlightSortingOrder);
  EXPECT_EQ(user->GetMoney(), 300);
  EXPECT_EQ(SavedMoney(), 300);
  EXPECT_EQ(changes, 1);
  Frame();
  EXPECT_NEAR(panel->position().x, before.x, 0.01f);
  EXPECT_NEAR(panel->position().y, before.y, 0.01f);

  ASSERT_TRUE(StepUntil([&] { return CoinSounds() > 0; }));
  EXPECT_EQ(g_spawned, 10);
  double firstLanding = Now();
  EXPECT_EQ(LabelValue(label), 0);  // the first coin is still in its label punch
  ASSERT_TRUE(StepUntil([&] { return LabelValue(label) > 0; }));
  double countAt = Now();
  EXPECT_GT(countAt - firstLanding, 0.04);
  EXPECT_LT(countAt - firstLanding, 0.13);

  Time::set_timeScale(0.25f);
  ASSERT_TRUE(StepUntil([&] { return doneAt >= 0; }));
  EXPECT_NEAR(doneAt - countAt, 2.0, 0.04);
  EXPECT_EQ(panel->parent(), home);
  EXPECT_FALSE(money->_flightCanvas->overrideSorting);

  Time::set_timeScale(1);
  ASSERT_TRUE(StepUntil([&] { return !coins->IsCollecting(); }));
  Frame();
  EXPECT_EQ(CoinSounds(), 10);
  EXPECT_EQ(coinParent->childCount(), 0);  // landed coins are destroyed
  EXPECT_EQ(user->GetMoney(), 300);
  EXPECT_EQ(changes, 1);
  Seconds(1.1);
  EXPECT_EQ(label->text, "300");
}

TEST_F(MoneyRun, SecondRequestWaitsForTheLastLandingOfTheFirst) {
  Build(0);
  money->RefreshMoney();
  int done = 0;
  money->CollectMoney(300, 10, [&] { ++done; });
  ASSERT_TRUE(StepUntil([&] { return CoinSounds() > 0; }));
  money->CollectMoney(200, 10, [&] { ++done; });
  EXPECT_EQ(user->GetMoney(), 500);
  // Spawning of the second starts only once all ten of the first have landed.
  ASSERT_TRUE(StepUntil([&] { return g_spawned > 10; }));
  EXPECT_EQ(CoinSounds(), 10);
  ASSERT_TRUE(StepUntil([&] { return CoinSounds() > 10; }));
  EXPECT_EQ(LabelValue(label), 300);  // the second's coins count in at its own landing
  ASSERT_TRUE(StepUntil([&] { return done == 2 && !coins->IsCollecting(); }));
  Seconds(1.1);
  EXPECT_EQ(LabelValue(label), 500);
  EXPECT_EQ(user->GetMoney(), 500);
  EXPECT_EQ(CoinSounds(), 20);
  EXPECT_EQ(changes, 2);
}

TEST_F(MoneyRun, OneCoinCountsAfterItsLabelPunch) {
  Build(10);
  money->RefreshMoney();
  money->CollectMoney(50, 1, {});
  EXPECT_EQ(user->GetMoney(), 60);
  ASSERT_TRUE(StepUntil([&] { return CoinSounds() == 1; }));
  double landing = Now();
  EXPECT_EQ(LabelValue(label), 10);
  ASSERT_TRUE(StepUntil([&] { return LabelValue(label) > 10; }));
  EXPECT_GE(Now() - landing, 0.1 - 1e-6);
  EXPECT_LT(Now() - landing, 0.14);
}

// Without coins to fly the reward is still paid, at once, and later rewards are not blocked.
struct NoCoinCase {
  bool withTemplate;
  int coinCount;
};
struct NoCoinRun : MoneyRun, ::testing::WithParamInterface<NoCoinCase> {};

TEST_P(NoCoinRun, PaysAtOnceCompletesAfterTwoSecondsAndFreesTheWay) {
  Build(100, GetParam().withTemplate);
  double doneAt = -1;
  money->CollectMoney(300, GetParam().coinCount, [&] { doneAt = Now(); });
  EXPECT_EQ(user->GetMoney(), 400);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(log.Contains("Missing Prefab of Coin!!!"), !GetParam().withTemplate);
  ASSERT_TRUE(StepUntil([&] { return doneAt >= 0; }));
  EXPECT_NEAR(doneAt, 2.0, 0.04);
  EXPECT_EQ(money->transform()->parent(), home);
  EXPECT_FALSE(coins->IsCollecting());

  if (!GetParam().withTemplate)
    pool->poolAsset.poolDataList.push_back({PoolType::Coin, coinTemplate});
  bool done = false;
  money->CollectMoney(50, 10, [&] { done = true; });
  ASSERT_TRUE(StepUntil([&] { return done; }));
  EXPECT_EQ(user->GetMoney(), 450);
  EXPECT_EQ(CoinSounds(), 10);
}

INSTANTIATE_TEST_SUITE_P(MoneyRun, NoCoinRun,
                         ::testing::Values(NoCoinCase{false, 10}, NoCoinCase{true, 0},
                                           NoCoinCase{true, -3}));

// Coins destroyed by someone else on their way never land; the request still pays once and ends.
TEST_F(MoneyRun, CoinsDestroyedMidFlightStillPayOnceAndEndTheRequest) {
  Build(0, true, 3.0f);
  bool first = false;
  money->CollectMoney(300, 10, [&] { first = true; });
  Seconds(1.3);  // every pop-up is over (each under a second), no coin has arrived
  ASSERT_EQ(coinParent->childCount(), 10);
  for (Transform* c : coinParent->children()) Object::Destroy(c->gameObject());
  ASSERT_TRUE(StepUntil([&] { return !coins->IsCollecting(); }, 2));
  EXPECT_EQ(user->GetMoney(), 300);
  EXPECT_EQ(CoinSounds(), 0);
  ASSERT_TRUE(StepUntil([&] { return first; }));

  coins->_duration = 0.3f;
  bool second = false;
  money->CollectMoney(100, 10, [&] { second = true; });
  ASSERT_TRUE(StepUntil([&] { return second && !coins->IsCollecting(); }));
  EXPECT_EQ(user->GetMoney(), 400);
  EXPECT_EQ(CoinSounds(), 10);
  EXPECT_EQ(changes, 2);
}

// A flight that cannot finish has nothing left to pay: the panel's scene goes away (a popup
// button that also changes the scene) or the game quits while the coins are still popping up.
TEST_F(MoneyRun, UnfinishedFlightHasPaidOnceAlready) {
  struct Case {
    const char* why;
    bool quit;  // else the money panel's objects are destroyed, as by a scene unload
  } const cases[] = {{"scene change before the first landing", false},
                     {"quit during the flight", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Build(100, true, 3.0f);
    changes = 0;
    bool done = false;
    money->CollectMoney(300, 10, [&] { done = true; });
    Seconds(0.5);
    ASSERT_EQ(SavedMoney(), 400) << "saved at the claim, before any coin lands";
    if (c.quit) {
      engine.Quit();
    } else {
      Object::Destroy(ui->transform()->parent()->gameObject());  // the whole canvas
      Seconds(3);
    }
    EXPECT_EQ(user->GetMoney(), 400);
    EXPECT_EQ(SavedMoney(), 400);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(done) << "the continuation belongs to the flight's screen";
    log.sink().Clear();
    if (!c.quit) continue;
    // A quit leaves the scene standing: the later landing must not pay a second time.
    Seconds(6);
    EXPECT_EQ(user->GetMoney(), 400);
    EXPECT_EQ(changes, 1);
    Object::Destroy(ui->transform()->parent()->gameObject());
    Frame();
  }
}

TEST_F(MoneyRun, MoneyItemRisesAndFades) {
  Build(0);
  GameObject* go = GameObject::Create("MoneyItem", home);
  auto* rt = go->AddComponent<RectTransform>();
  rt->set_anchoredPosition({12, 0});
  auto* item = go->AddComponent<Home::MoneyItem>();
  item->_rectTransform = rt;
  item->_canvasGroup = go->AddComponent<CanvasGroup>();
  item->_text = GameObject::Create("Text", rt)->AddComponent<Text>();
  money->_moneyItem = item;

  money->ShowMoneyAddOn(1250, 2);
  EXPECT_EQ(item->_text->text, "1250");
  EXPECT_FLOAT_EQ(rt->anchoredPosition().y, Home::MoneyItem::kStartY);
  EXPECT_FLOAT_EQ(item->_canvasGroup->alpha, 1);
  Seconds(1);
  EXPECT_GT(rt->anchoredPosition().y, Home::MoneyItem::kStartY);
  EXPECT_LT(rt->anchoredPosition().y, Home::MoneyItem::kEndY);
  money->ShowMoneyAddOn(5, 2);  // restarts from the bottom, fully opaque
  EXPECT_FLOAT_EQ(rt->anchoredPosition().y, Home::MoneyItem::kStartY);
  EXPECT_FLOAT_EQ(item->_canvasGroup->alpha, 1);
  Seconds(2.05);
  EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 12);
  EXPECT_FLOAT_EQ(rt->anchoredPosition().y, Home::MoneyItem::kEndY);
  EXPECT_FLOAT_EQ(item->_canvasGroup->alpha, 0);
}

// The plain label writes the record directly: no grouping, no floor, no notice, no overflow.
TEST_F(MoneyRun, CurrencyPanelWritesTheRecordDirectly) {
  struct Case {
    int start, add;
    const char* shown;
  } cases[] = {
      {1000, 75, "1075"},
      {100, -300, "-200"},
      {INT_MAX - 5, 100, "2147483647"},
      {INT_MIN + 5, -100, "-2147483648"},
  };
  Build(0);
  auto* panel = GameObject::Create("Currency")->AddComponent<Games::CurrencyPanel>();
  panel->_currencyText = GameObject::Create("Text")->AddComponent<Text>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    panel->UpdateMoney(c.start);
    changes = 0;
    panel->AddMoney(c.add);
    EXPECT_EQ(panel->_currencyText->text, c.shown);
    EXPECT_EQ(std::to_string(panel->GetMoney()), c.shown);
    EXPECT_EQ(std::to_string(SavedMoney()), c.shown);
    EXPECT_EQ(changes, 0);
  }
}

}  // namespace
