/*
 * Times a service lookup, saving and loading eight records, and a frame of the comment feed. Every
 * benchmark makes an engine first, then resets the ServiceLocator statics, then creates its
 * objects. The save and load cases share MakeManager, which hangs the records and their
 * DataManager on one object; the first DataManager::Instance() call after it creates or loads
 * them. The feed case wires its bubble template by hand and also counts allocations.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "engine/platform/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/core/comments/comment_handler.h"
#include "game/core/data/data_manager.h"
#include "game/core/service_locator.h"
#include "game/core/session/game_session.h"

namespace fs = std::filesystem;

namespace {

// Plays both parts in the lookup: the component that asks and the service it asks for.
class Probe : public eng::Component {
  ENG_COMPONENT(Probe, "Bench.Probe")
};

// A scene service lookup as scene components make it: the scene's locator, then the global one.
void BM_ForSceneOfGet(benchmark::State& state) {
  eng::Engine engine;
  // The library may call a benchmark function several times in one process, so statics left by an
  // earlier call are cleared before a locator is created.
  ServiceLocator::ResetStatics();
  engine.scenes().Register("S", "S.unity", [] {
    auto* go = eng::GameObject::Create("SceneLocator");
    go->AddComponent<ServiceLocator>();
    go->AddComponent<ServiceLocatorScene>();
    eng::GameObject::Create("Asker")->AddComponent<Probe>();
  });
  engine.scenes().LoadScene("S");
  engine.Step(1.0 / 60);
  auto* service = eng::GameObject::Create("Service")->AddComponent<Probe>();
  // Registered with the global locator only, so the lookup has to go past the scene's own one.
  ServiceLocator::Global()->Register<Probe>(service);
  Probe* asker = engine.FindObjectOfType<Probe>();
  for (auto _ : state) benchmark::DoNotOptimize(ServiceLocator::ForSceneOf(asker)->Get<Probe>());
}
BENCHMARK(BM_ForSceneOfGet)->Unit(benchmark::kNanosecond);

struct Body {
  std::string blob;
  int counter = 0;
};
ENG_RECORD_FIELDS(Body, blob, counter)

// Eight records of about 2 KB each, as the save folder holds them.
template <int N>
class Record : public GameData {
 public:
  // N from 0 to 7 each gets its own name. A larger N falls through to the last branch and would
  // share "Bench.R7", so more records need more branches.
  static constexpr std::string_view kTypeName = N == 0   ? "Bench.R0"
                                                : N == 1 ? "Bench.R1"
                                                : N == 2 ? "Bench.R2"
                                                : N == 3 ? "Bench.R3"
                                                : N == 4 ? "Bench.R4"
                                                : N == 5 ? "Bench.R5"
                                                : N == 6 ? "Bench.R6"
                                                         : "Bench.R7";
  std::string_view TypeName() const override { return kTypeName; }
  std::unique_ptr<eng::Component> CloneComponent() const override {
    return std::make_unique<Record>(*this);
  }
  Body body;
  // The 2000 characters give the record its size and N goes into the counter: Record<3> holds
  // counter 3.
  void NewData() override { body = Body{std::string(2000, 'x'), N}; }
  void SaveData() override { DataManager::Instance()->SaveData(GetName(), body); }
  // Reads under the same GetName() key that SaveData writes; with nothing to read, the record
  // starts from NewData.
  void LoadData() override {
    if (auto b = DataManager::Instance()->LoadData<Body>(GetName()))
      body = *b;
    else
      NewData();
  }
};

// Declare it before the engine: locals are destroyed in reverse order, so the folder then goes
// after the engine that uses it.
struct SaveFolder {
  fs::path dir = fs::temp_directory_path() / ("snack-bench-" + std::to_string(::getpid()));
  SaveFolder() {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~SaveFolder() { fs::remove_all(dir); }
};

// The sequence 0 to 7 expands both folds, adding Record<0> to Record<7> and then listing them in
// that order. Path, save type and list must be set before the caller's first
// DataManager::Instance().
template <int... I>
DataManager* MakeManager(eng::Engine& engine, const fs::path& dir,
                         std::integer_sequence<int, I...>) {
  engine.app().persistentDataPath = dir.string();
  engine.app().deviceUniqueIdentifier = "bench-device";
  ServiceLocator::ResetStatics();
  eng::GameObject* go = eng::GameObject::Create("DataManager");
  (go->AddComponent<Record<I>>(), ...);
  auto* dm = go->AddComponent<DataManager>();
  dm->SaveType = ESaveType::File;
  (dm->GameDatasList.emplace_back(go->GetComponent<Record<I>>()), ...);
  return dm;
}

void BM_SaveEightRecords(benchmark::State& state) {
  SaveFolder folder;
  eng::Engine engine;
  DataManager* dm = MakeManager(engine, folder.dir, std::make_integer_sequence<int, 8>());
  DataManager::Instance();  // first use creates the records
  for (auto _ : state) dm->SaveAllData();
}
BENCHMARK(BM_SaveEightRecords)->Unit(benchmark::kMillisecond);

void BM_LoadEightRecordsAtStartUp(benchmark::State& state) {
  SaveFolder folder;
  {
    // Lives only in this block: it leaves the files behind and is gone before the timed loop makes
    // engines of its own.
    eng::Engine engine;
    DataManager* dm = MakeManager(engine, folder.dir, std::make_integer_sequence<int, 8>());
    DataManager::Instance();
    // Without these files LoadData would fall back to NewData, and the loop would time creation
    // instead of reading.
    dm->SaveAllData();
  }
  for (auto _ : state) {
    state.PauseTiming();
    {
      eng::Engine engine;
      MakeManager(engine, folder.dir, std::make_integer_sequence<int, 8>());
      state.ResumeTiming();
      benchmark::DoNotOptimize(DataManager::Instance());  // loads every record
      // Paused before the closing brace so the engine's destruction stays untimed. The resume
      // after it leaves the timer running, as the next round's PauseTiming needs.
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadEightRecordsAtStartUp)->Unit(benchmark::kMillisecond);

// One frame of the comment feed with 60 live bubbles rising in the canvas. A bubble lives for
// the rise (6 s), so every kRefill frames, untimed, the feed is emptied and filled again.
void BM_CommentFeedFrame60Bubbles(benchmark::State& state) {
  // 240 frames at 60 fps are 4 s, well inside the 6 s rise, so bubbles do not run out between
  // refills.
  constexpr int kBubbles = 60, kRefill = 240;
  eng::Engine engine;
  ServiceLocator::ResetStatics();
  auto* session = eng::GameObject::Create("GameSession")->AddComponent<GameSession>();
  ServiceLocator::Global()->Register<GameSession>(session);
  auto asset = std::make_shared<CommentAsset>();
  asset->ContentsLive = {"So tasty!", "Hello from the other side", "Eat it all!"};
  eng::GameObject* templ = engine.CreateTemplate("Bubble");
  auto* rect = templ->AddComponent<eng::RectTransform>();
  auto* c = templ->AddComponent<CommentControl>();
  c->rect = rect;
  c->_layoutImage = templ->AddComponent<eng::Image>();
  eng::RectTransform* layout = eng::UI::CreateElement("Layout", rect);
  c->layout_txt = layout;
  c->txt_content = layout->gameObject()->AddComponent<eng::Text>();
  eng::RectTransform* pop = eng::UI::CreateElement("Pop", rect);
  c->_localScale = pop;
  c->img_avatar = pop->gameObject()->AddComponent<eng::Image>();
  eng::Canvas* canvas = eng::UI::CreateCanvas("Canvas");
  eng::RectTransform* feed = eng::UI::CreateElement("Feed", canvas->transform());
  feed->StretchToParent();
  auto* handler = eng::GameObject::Create("Comments")->AddComponent<CommentHandler>();
  handler->_commentTemplate = templ;
  handler->_commentParent = feed;
  handler->_asset = asset.get();
  handler->_spriteAvatar = {eng::SpriteLibrary::Instance().Get("viewer_a")};

  int fewest = kBubbles;
  auto refill = [&] {
    // Taken before the feed is emptied, so it sees how many bubbles lasted the batch. The loop
    // below needs DestroyImmediate, since it ends only when childCount drops.
    fewest = std::min(fewest, feed->childCount());
    while (feed->childCount() > 0) eng::Object::DestroyImmediate(feed->GetChild(0)->gameObject());
    for (int i = 0; i < kBubbles; ++i) handler->UserComment("Comment number " + std::to_string(i));
    for (int i = 0; i < kBubbles; ++i) handler->SpawnCommentLive();
    engine.Step(1.0 / 60);  // the bubbles start
  };
  refill();
  // The first refill found an empty feed and set this to 0. A run of under 240 frames does not
  // refill again and reports this 60.
  fewest = kBubbles;
  uint64_t allocs = 0;
  int frame = 0;
  bench::AllocationScope batch;
  for (auto _ : state) {
    if (++frame % kRefill == 0) {
      // The batch's count is banked before the refill and a new scope starts after it, which keeps
      // the refill's own allocations out of the figure.
      allocs += batch.count();
      state.PauseTiming();
      refill();
      batch = bench::AllocationScope();
      state.ResumeTiming();
    }
    engine.Step(1.0 / 60);
  }
  // Adds the last batch, which no refill has banked.
  allocs += batch.count();
  std::vector<eng::DrawCommand> cmds;
  // Collected once after the loop, so its cost is in neither the time nor the allocations.
  eng::UISystem::Get().CollectDraws(cmds);
  state.counters["bubbles"] = fewest;  // live under the canvas when the feed was refilled
  state.counters["ui_draws"] = static_cast<double>(cmds.size());
  // An average over all timed frames: 600 allocations in 1200 frames give 0.5.
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CommentFeedFrame60Bubbles)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
