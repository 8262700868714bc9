// One headless frame of the dalgona scene during the stir step, the chopstick held and moving
// (the bar filling, the sugar melting, the flame flickering), with the heap allocations each
// frame makes. Target: at most 200 us median and no allocation in a steady frame.
#include "bench/support/scene_frame.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/widgets.h"
#include "game/making/dalgona/dalgona_frame.h"
#include "game/making/dalgona/steps/dalgona_steps.h"

namespace {

eng::Vector2 Screen(eng::Vector3 world) {
  eng::Vector3 s = eng::Camera::main()->WorldToScreenPoint(world);
  return {s.x, eng::kReferenceHeight - s.y};
}

void Run(eng::Engine& e, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) e.Step(1.0 / 60);
}

// Lights the stove, pours the sugar and takes the chopstick, which stays held.
void ToTheStir(eng::Engine& e) {
  eng::Input& input = eng::Input::Get();
  input.QueuePointerDown(Screen(e.FindObjectOfType<Dalgona::StoveStep>()->transform()->position()));
  Run(e, 0.1);
  input.QueuePointerUp({540, 1280});
  Run(e, 1.2);
  eng::Vector2 bottle = Screen(e.FindObjectOfType<Dalgona::LiquidStep>()->_bottle->position());
  input.QueuePointerDown(bottle);
  Run(e, 6.5);
  input.QueuePointerUp(bottle);
  Run(e, 0.1);
  if (eng::GameObject* next = e.FindGameObject("NextButton"))
    next->GetComponent<eng::Button>()->onClick.Invoke();
  Run(e, 1.2);
  input.QueuePointerDown(Screen(e.FindObjectOfType<Dalgona::StirStep>()->_spoon->position()));
}

void BM_DalgonaStirFrame(benchmark::State& state) {
  int frame = 0;
  Dalgona::StirStep* stir = nullptr;
  bench::SceneFrame(state, {.scene = "Dalgona",
                            .start = "Dalgona",
                            .settleSeconds = 1,
                            .prepare = ToTheStir,
                            .everyFrame = [&frame, &stir](eng::Engine& e) {
                              if (!stir) stir = e.FindObjectOfType<Dalgona::StirStep>();
                              // Stirring on: the goal moves away as fast as it is reached.
                              stir->_currentDuration = static_cast<float>(frame % 240) / 60.0f;
                              const float x = (frame++ % 60 < 30) ? 500.0f : 620.0f;
                              eng::Input::Get().QueuePointerMove({x, 1070});
                            }});
}
BENCHMARK(BM_DalgonaStirFrame)->Apply(bench::SceneFrameSettings);

}  // namespace

BENCHMARK_MAIN();
