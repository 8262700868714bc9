// One headless frame of the supermarket at its two busiest: the store while the shelf row glides
// on with friction after a fling, and the meal on stream with five products served and the
// comments rising. Target: each at most 200 us median and no allocation in a steady frame.
#include "bench/support/scene_frame.h"

#include "engine/core/engine.h"
#include "engine/ui/widgets.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/live/supermarket/checkout.h"
#include "game/live/supermarket/eating_show.h"
#include "game/live/supermarket/store.h"

namespace {

using namespace Supermarket;

eng::Ref<InputHandler> g_input;

void Steps(eng::Engine& engine, double seconds) {
  for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) engine.Step(1.0 / 60);
}

void Press(eng::Engine& engine, const char* name) {
  if (eng::GameObject* go = engine.FindGameObject(name))
    if (auto* b = go->GetComponent<eng::Button>()) b->onClick.Invoke();
}

SupermarketController* OpenStore(eng::Engine& engine) {
  Press(engine, "OpenDoorButton");
  Steps(engine, 1.5);
  return engine.FindObjectOfType<SupermarketController>();
}

void Fling(eng::Engine& engine) {
  if (SupermarketController* c = OpenStore(engine)) g_input = c->_inputHandler.get();
}

// The row glides one way, then back once it comes to rest at a bound.
void KeepGliding(eng::Engine&) {
  InputHandler* input = g_input.get();
  if (!input || input->_velocity != 0) return;
  float x = input->_target->localPosition().x;
  input->_velocity = x > (input->_minX + input->_maxX) / 2 ? -0.4f : 0.4f;
}

void BM_StoreScrollFrame(benchmark::State& state) {
  bench::SceneFrame(state, {.scene = "Supermarket",
                            .start = "Supermarket",
                            // past the immersive ad's one first load, 5 s after the start
                            .settleSeconds = 6,
                            .prepare = Fling,
                            .everyFrame = KeepGliding});
}
BENCHMARK(BM_StoreScrollFrame)->Apply(bench::SceneFrameSettings);

// Five products bought, scanned and paid; the show runs with its comments.
void ServeFive(eng::Engine& engine) {
  DataManager::Instance()->GetData<DataUser>()->UpdateMoney(1000);
  SupermarketController* c = OpenStore(engine);
  if (!c) return;
  for (int id : {1, 3, 4, 5, 8}) {
    if (ItemBase* item = c->GetItemInStore(id)) item->OnMouseButtonDown();
    Steps(engine, 1.5);
  }
  c->OrderItemsHandler();
  for (const auto& food : c->GetScanMachine()->OrderingFoods())
    if (OrderingFood* f = food.get()) {
      f->_isTriggered = true;
      f->OnScanItem.Emit(f);
      Steps(engine, 1.7);
    }
  c->BuyItemsCompletedHandler();
  // The show starts 2 s after the payment; a bubble rises for 6 s, so by then the feed is full
  // and its pool holds every bubble it needs (the steady state measured).
  Steps(engine, 10);
}

void BM_EatingShowFrame(benchmark::State& state) {
  bench::SceneFrame(
      state,
      {.scene = "Supermarket", .start = "Supermarket", .settleSeconds = 2, .prepare = ServeFive});
}
BENCHMARK(BM_EatingShowFrame)->Apply(bench::SceneFrameSettings);

}  // namespace

BENCHMARK_MAIN();
