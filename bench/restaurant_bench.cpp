// One headless frame of the restaurant meal with the belt running and a portion held at the
// mouth, eaten bite after bite, with the heap allocations per frame. Target: at most 200 us
// median and no allocation in a steady frame (measured: about 3.4 us, and some five frames in
// a thousand allocate, those of the simulated ad and audio timers).
#include "bench/support/scene_frame.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/widgets.h"
#include "game/core/money/money_manager.h"
#include "game/live/restaurant/conveyor.h"
#include "game/live/restaurant/dish.h"
#include "game/live/restaurant/dish_menu.h"

namespace {

eng::Ref<Restaurant::Dish> g_dish;
std::vector<const eng::Sprite*> g_pictures;

eng::Vector2 TopLeftOf(eng::Vector3 world) {
  eng::Vector3 s = eng::Camera::main()->WorldToScreenPoint(world);
  return {s.x, eng::kReferenceHeight - s.y};
}

// Gives coins, picks the menu's first three dishes, pays, and holds the first continuous dish's
// portion at the mouth.
void HoldAtTheMouth(eng::Engine& engine) {
  MoneyManager::Instance()->UpdateMoney(5000);  // a fresh folder: coins to pay with
  const auto belt = engine.FindObjectsOfType<DishOnConveyor>();
  int picked = 0;
  for (DishOnConveyor* d : belt)
    if (picked < 3 && d->gameObject()->name().find("Copy") == std::string::npos) {
      d->OnClicked();
      ++picked;
    }
  if (eng::GameObject* pay = engine.FindGameObject("PayButton"))
    pay->GetComponent<eng::Button>()->onClick.Invoke();
  for (int i = 0; i < 180; ++i) engine.Step(1.0 / 60);  // the fade
  for (Restaurant::Dish* d : engine.FindObjectsOfType<Restaurant::Dish>())
    if (d->dishData.IsContinuous) g_dish = d;
  if (!g_dish) return;
  g_pictures = g_dish->currentStep->step.sprites;
  eng::Input& input = eng::Input::Get();
  input.QueuePointerDown(TopLeftOf(g_dish->transform()->position()));
  engine.Step(1.0 / 60);
  const eng::Vector3 mouth = engine.FindGameObject("Mouth")->transform()->position();
  input.QueuePointerMove(TopLeftOf(mouth - g_dish->dishData.FoodStepOffset));
}

// The portion never runs out: its pictures come back before the last is eaten.
int g_bites = 0;
void KeepEating(eng::Engine&) {
  Restaurant::DishStep* step = g_dish ? g_dish->currentStep.get() : nullptr;
  if (!step || step->step.sprites.size() > 1) return;
  ++g_bites;
  step->step.sprites.assign(g_pictures.begin(), g_pictures.end());
}

void BM_RestaurantMealFrame(benchmark::State& state) {
  bench::SceneFrame(state, {.scene = "Restaurant",
                            .start = "Restaurant",
                            .settleSeconds = 2,
                            .prepare = HoldAtTheMouth,
                            .everyFrame = KeepEating});
  // The portion was at the mouth: over two seconds of frames it was eaten.
  if (state.iterations() >= 120 && g_bites == 0)
    state.SkipWithError("no portion was eaten at the mouth");
  g_bites = 0;
}
BENCHMARK(BM_RestaurantMealFrame)->Apply(bench::SceneFrameSettings);

}  // namespace

BENCHMARK_MAIN();
