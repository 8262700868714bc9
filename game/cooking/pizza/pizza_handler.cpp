/*
 * Carries one pizza from raw dough to the last bite. While it is being made, the spawn methods
 * start routines that fill container transforms over time and report back through a callback;
 * Initialized has to run first because it records where the spice points belong. For eating,
 * Register supplies the character and opens the gate, SetUpPizza turns the picture into a list of
 * pieces, and the mouse handlers drag the current one until EatPizza takes it. _currentIndexPiece
 * and _canEat link the drag, the bite task and the ending.
 */
#include "game/cooking/pizza/pizza_handler.h"

#include "engine/async/delayed.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/tween/tween_ui.h"
#include "game/cooking/pizza/pizza_game_manager.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/character/bite.h"
#include "game/core/character/motion_state_machine.h"
#include "game/core/config/game_config.h"
#include "game/framework/extensions.h"
#include "game/framework/framework_utility.h"
#include "game/framework/helper.h"
#include "uikit/wiring.h"

namespace {
// Seconds between neighbouring drops in Drop, and also the pause before a new bottle appears in
// Sprinkle.
constexpr float kDropStep = 0.1f;
constexpr float kBottleHeight = 2.5f;
constexpr float kFirstWave = 0.4f;
constexpr float kFlyMin = 0.3f, kFlyMax = 0.4f;
// Both waits are longer than kFlyMax, so the flakes of one wave have time to land before the next
// wave starts or the bottle goes away.
constexpr float kWaveGap = 1.0f, kAfterSecondWave = 1.1f;

void Show(eng::SpriteRenderer* r, bool active) {
  if (r) r->gameObject()->SetActive(active);
}
}  // namespace

// ---- PizzaPiece ----

void PizzaPiece::Awake() {
  GameScenes::CheckWired(TypeName(), {{"_doughNormal", _doughNormal},
                                      {"_doughCooked", _doughCooked},
                                      {"_cutLine1", _cutLine1},
                                      {"_cutLine2", _cutLine2},
                                      {"_mask", _mask}});
  SetActiveCutLines(false);
}

void PizzaPiece::SetActiveDoughNormal(bool active) { Show(_doughNormal.get(), active); }
void PizzaPiece::SetActiveDoughCooked(bool active) { Show(_doughCooked.get(), active); }
void PizzaPiece::SetActiveCutLines(bool active) {
  Show(_cutLine1.get(), active);
  Show(_cutLine2.get(), active);
}

// Needs a wired _mask. Returns the piece itself so that calls can be chained.
PizzaPiece* PizzaPiece::SetMask(const eng::Sprite* sprite, eng::Vector3 localPosition) {
  eng::SpriteMask* m = _mask.get();
  m->set_sprite(sprite);
  m->transform()->set_localPosition(localPosition);
  return this;
}

// The baked dough is shown at full strength at once while the raw dough fades out, so there is
// dough in view throughout the change.
void PizzaPiece::Cooked(float duration) {
  SetActiveDoughCooked(true);
  eng::SpriteRenderer* raw = _doughNormal.get();
  // The renderer is held as a Ref and tested at the end, since the piece may be gone by the time
  // the fade completes.
  eng::DOFade(raw, 0, duration).OnComplete([raw = eng::Ref<eng::SpriteRenderer>(raw)] {
    if (raw) raw->gameObject()->SetActive(false);
  });
}

void PizzaPiece::ShowCutLine(eng::SpriteRenderer* line, float duration, float delay) {
  if (!line) return;
  // Alpha goes to zero before the object is switched on; otherwise the line would show at full
  // strength during the delay.
  line->color = {1, 1, 1, 0};
  line->gameObject()->SetActive(true);
  eng::DOFade(line, 1, duration).SetDelay(delay);
}

void PizzaPiece::ShowCutLine1(float duration) { ShowCutLine(_cutLine1.get(), duration, 0.3f); }
void PizzaPiece::ShowCutLine2(float duration) { ShowCutLine(_cutLine2.get(), duration, 0.2f); }
void PizzaPiece::SetSauce(const eng::Sprite* sauce) {
  if (eng::SpriteRenderer* s = _sauceDone.get()) s->set_sprite(sauce);
}

// ---- PizzaHandler: making ----

void PizzaHandler::Awake() {
  GameScenes::CheckWired(TypeName(), {{"_doughBoxCollider", _doughBoxCollider},
                                      {"_bottleContainer", _bottleContainer},
                                      {"_pizzaCollider2D", _pizzaCollider2D},
                                      {"_pizzaGo", _pizzaGo},
                                      {"_tempMask", _tempMask}});
}

void PizzaHandler::SetLayerValue(int layer) { SetLayer(gameObject(), layer); }

PizzaHandler* PizzaHandler::SetLayer(eng::GameObject* parent, int layer) {
  Framework::GameObjectExtension::SetLayerRecursively(parent, layer);
  return this;
}

// Puts the pizza back to raw dough with empty spice points. Must run before SpawnSpice, which
// flies the flakes to the spots cached here.
void PizzaHandler::Initialized(Pizza::PizzaGameManager* manager) {
  _pizzaGameManager = manager;
  EnableBoxDough(false);
  _positionCached.clear();
  for (auto& point : _spiceContainers) {
    if (!point) continue;
    Framework::TranformExtension::DestroyAllChildren(point.get());
    // The spots are read now because Sprinkle later moves the containers themselves up to the
    // bottle.
    _positionCached.push_back(point->localPosition());
  }
  _tempMask->SetActive(true);
  if (PizzaPiece* p = Piece()) {
    p->SetActiveDoughNormal(true);
    p->SetActiveDoughCooked(false);
  }
}

void PizzaHandler::EnableBoxDough(bool isEnable) { _doughBoxCollider->set_enabled(isEnable); }

// The null test keeps an empty hit from matching an empty _doughBoxCollider.
bool PizzaHandler::IsSelectBoxDough(const eng::Collider2D* col) const {
  return col && col == _doughBoxCollider.get();
}

// Real time: the kneading takes its 5 s even while the game is paused.
void PizzaHandler::PlayAnimationDough(const eng::Sprite* doneDough,
                                      std::function<void()> onDoneCallback) {
  // The raw dough is hidden while the hands knead and comes back when the delayed call runs.
  if (PizzaPiece* p = Piece()) p->SetActiveDoughNormal(false);
  if (_pizzaGameManager) _pizzaGameManager->SetActiveHandAnim(true);
  eng::Delayed::CallRealtime(
      this, kKneadSeconds, [this, doneDough, done = std::move(onDoneCallback)] {
        if (_pizzaGameManager) {
          _pizzaGameManager->SetActivePizzaAnim(false);
          _pizzaGameManager->SetActiveHandAnim(false);
        }
        if (PizzaPiece* p = Piece()) p->SetActiveDoughNormal(true);
        // The finished look goes on the renderer that sits beside the dough box collider, not on
        // the PizzaPiece.
        if (auto* sr = _doughBoxCollider->GetComponent<eng::SpriteRenderer>())
          sr->set_sprite(doneDough);
        // The callback runs last, so it finds the hands gone and the dough visible again.
        if (done) done();
      });
}

// Drops one copy of templ on each point, a step apart. The points are taken by value because the
// routine outlives the call that started it; templ is a plain pointer and must stay alive until
// the last point has been served.
eng::Routine PizzaHandler::Drop(std::vector<eng::Ref<eng::Transform>> points,
                                const eng::GameObject* templ, std::function<void()> onDone) {
  for (auto& ref : points) {
    if (eng::Transform* point = ref.get()) {
      // Clearing the point first means a second choice replaces the first instead of piling up on
      // it.
      Framework::TranformExtension::DestroyAllChildren(point);
      eng::GameObject* copy = eng::Instantiate(templ, point);
      eng::Transform* t = copy->transform();
      // The copy grows from nothing one unit above its point, and only falls to zero height once
      // it has full size.
      t->set_localScale({0, 0, 0});
      t->set_localPosition({0, 1, 0});
      eng::DOScale(t, 1.0f, Games::GameConfig::DefaultDuration)
          .OnComplete([t = eng::Ref<eng::Transform>(t)] {
            if (!t) return;
            eng::DOLocalMoveY(t.get(), 0, Games::GameConfig::DefaultDuration);
            Framework::AudioHelper::PlaySound(ESound::drop_lid);
          });
    }
    // An empty point still costs a step, so five points take about 0.5 s whatever they hold.
    // onDone follows the last step and does not wait for the tweens.
    co_await eng::WaitForSeconds(kDropStep);
  }
  if (onDone) onDone();
}

void PizzaHandler::SpawnToppings(const eng::GameObject* templ, std::function<void()> onDone) {
  eng::StartRoutine(this, Drop(_toppingContainers, templ, std::move(onDone)));
}

void PizzaHandler::SpawnIngredients(const eng::GameObject* templ, std::function<void()> onDone) {
  eng::StartRoutine(this, Drop(_ingredientContainers, templ, std::move(onDone)));
}

// Sends containers from up to but not including to towards their cached spots. Callers keep to
// within the size of _positionCached, which keeps the index valid there.
void PizzaHandler::FlyWave(size_t from, size_t to) {
  for (size_t i = from; i < to && i < _spiceContainers.size(); ++i) {
    eng::Transform* point = _spiceContainers[i].get();
    if (!point) continue;
    ++_flakesFlying;
    eng::DOLocalMove(point, _positionCached[i], eng::Random::Shared().Range(kFlyMin, kFlyMax))
        .OnComplete([this] { --_flakesFlying; });
  }
}

// Shows a bottle, gathers all spice points at it, then lets them fly out in two waves. The bottle
// and flake templates are used after the first wait, so they must outlive the call.
eng::Routine PizzaHandler::Sprinkle(const eng::GameObject* bottle, const eng::GameObject* flake,
                                    std::vector<const eng::Sprite*> spices,
                                    std::function<void()> onDone) {
  if (eng::GameObject* old = _currentSpiceBottle.get()) eng::Object::Destroy(old);
  _currentSpiceBottle = nullptr;
  co_await eng::WaitForSeconds(kDropStep);
  eng::GameObject* shown = eng::Instantiate(bottle, _bottleContainer.get());
  _currentSpiceBottle = shown;
  Framework::TranformExtension::SetLocalPosY(shown->transform(), kBottleHeight);
  for (auto& ref : _spiceContainers) {
    eng::Transform* point = ref.get();
    if (!point) continue;
    Framework::TranformExtension::DestroyAllChildren(point);
    // The container moves, not the flake: the flake is its child and travels along.
    point->set_position(shown->transform()->position());
    eng::GameObject* copy = eng::Instantiate(flake, point);
    // With no spices given, the copy keeps the sprite it came with.
    if (auto* sr = copy->GetComponent<eng::SpriteRenderer>(); sr && !spices.empty())
      sr->set_sprite(*eng::Random::Shared().Pick(spices));
  }
  // Shuffling the spots gives each flake a random target while the set of spots stays the same, so
  // no two flakes share an entry.
  FrameWorkUtility::Shuffle(_positionCached);
  size_t n = _positionCached.size();
  // The cast rounds down: with 7 spots, 7 * 0.4 = 2.8 gives a first wave of 2 and a second of 5.
  auto k = static_cast<size_t>(static_cast<float>(n) * kFirstWave);
  FlyWave(0, k);
  co_await eng::WaitForSeconds(kWaveGap);
  FlyWave(k, n);
  co_await eng::WaitForSeconds(kAfterSecondWave);
  if (eng::GameObject* b = _currentSpiceBottle.get()) eng::Object::Destroy(b);
  _currentSpiceBottle = nullptr;
  if (onDone) onDone();
}

void PizzaHandler::SpawnSpice(const eng::GameObject* bottle, const eng::GameObject* flake,
                              std::vector<const eng::Sprite*> spices,
                              std::function<void()> onDone) {
  eng::StartRoutine(this, Sprinkle(bottle, flake, std::move(spices), std::move(onDone)));
}

// Replaces any earlier sauce and returns the new copy, or null without a container or template, in
// which case the old sauce stays.
eng::GameObject* PizzaHandler::SpawnSauce(const eng::GameObject* templ,
                                          eng::Vector3 localPosition) {
  eng::Transform* container = _sauceContainer.get();
  if (!container || !templ) return nullptr;
  Framework::TranformExtension::DestroyAllChildren(container);
  eng::GameObject* copy = eng::Instantiate(templ, container);
  copy->transform()->set_localPosition(localPosition);
  return copy;
}

void PizzaHandler::Cooked(float duration) {
  if (PizzaPiece* p = Piece()) p->Cooked(duration);
}

// ---- PizzaHandler: eating ----

IPizzaHandler* PizzaHandler::Register(Character::MotionStateMachine* characterMotion,
                                      std::function<void()> onEatingCompleted) {
  _characterMotion = characterMotion;
  _onEatingCompleted = std::move(onEatingCompleted);
  // Opens eating; OnEatingPizzaCompleted closes it again after the last piece.
  _canEat = true;
  return this;
}

// Cuts the picture into _maxPiece pieces: the whole pizza becomes piece 0 and copies of it fill
// the rest, so toppings on the PizzaPiece must be in place before this call.
void PizzaHandler::SetUpPizza() {
  _tempMask->SetActive(false);
  _pizzaPieces.clear();
  PizzaPiece* whole = Piece();
  if (!whole) return;
  whole->SetActiveCutLines(false);
  _pizzaPieces.emplace_back(whole);
  for (int i = 1; i < _maxPiece; ++i) {
    eng::GameObject* copy = eng::Instantiate(whole->gameObject(), transform());
    copy->set_name("PizzaPiece" + std::to_string(i));
    auto* piece = copy->GetComponent<PizzaPiece>();
    // A copy without a crop entry keeps the mask it was cloned with.
    if (i < static_cast<int>(_pizzaCrops.size()))
      piece->SetMask(_pizzaCrops[i].Mask, _pizzaCrops[i].Position);
    piece->SetActiveCutLines(false);
    _pizzaPieces.emplace_back(piece);
  }
  _pizzaCollider2D->set_enabled(true);
}

// Depth is zero here; the drag offset carries the piece's own z, so adding the two back together
// leaves its depth unchanged.
eng::Vector3 PizzaHandler::PointerWorld() {
  eng::Vector2 p = Helper::GetWorldMousePosition2D();
  return {p.x, p.y, 0};
}

// Picks the next uneaten piece wherever the press lands. Past the last piece nothing is held, and
// the drag and release handlers then do nothing to any piece.
void PizzaHandler::OnMouseDownHandle() {
  if (_currentIndexPiece >= static_cast<int>(_pizzaPieces.size())) {
    _currentPizzaPiece = nullptr;
    return;
  }
  PizzaPiece* piece = _pizzaPieces[_currentIndexPiece].get();
  _currentPizzaPiece = piece;
  if (!piece) return;
  // Keeping the grip offset stops the piece from jumping to the pointer on the first drag.
  _offsetDraggingObject = piece->transform()->position() - PointerWorld();
  _beforeDragPos = piece->transform()->localPosition();
}

void PizzaHandler::OnMouseDragHandle(eng::Vector3 targetPosition) {
  PizzaPiece* piece = _currentPizzaPiece.get();
  if (!piece) return;
  piece->transform()->set_position(PointerWorld() + _offsetDraggingObject);
  // _isEaten allows one bite per press, and _canEat blocks a bite while the previous one is still
  // running.
  if (eng::Vector3::Distance(piece->transform()->position(), targetPosition) <
          Games::GameConfig::MinDistancePizzaToMouth &&
      !_isEaten && _canEat)
    EatPizza();
}

void PizzaHandler::OnMouseUpHandle() {
  _isEaten = false;
  if (PizzaPiece* piece = _currentPizzaPiece.get())
    piece->transform()->set_localPosition(_beforeDragPos);
}

void PizzaHandler::Refresh() {
  OnMouseUpHandle();
  for (auto& p : _pizzaPieces)
    if (p) p->gameObject()->SetActive(true);
}

// The guards are repeated because this method is public and can be called without a drag.
void PizzaHandler::EatPizza() {
  if (!_canEat || _currentIndexPiece >= _maxPiece) return;
  _isEaten = true;
  _canEat = false;
  if (PizzaPiece* piece = _currentPizzaPiece.get()) piece->gameObject()->SetActive(false);
  // Counted before the bite plays, so the next press already picks the following piece.
  ++_currentIndexPiece;
  eng::Task bite = eng::RunTask(this, OnEatingPizza());
  bite.OnCompleted([self = eng::Ref<PizzaHandler>(this)] {
    // The fourth bite raises the index from 3 to 4, which equals _maxPiece and triggers the ending
    // once that bite has finished.
    if (self && self->_currentIndexPiece >= self->_maxPiece) self->OnEatingPizzaCompleted();
  });
}

// Holds the eating pose for kBiteTime, lets go, then rests for kBiteRest: 1.4 s in all before
// another bite is accepted.
eng::Task PizzaHandler::OnEatingPizza() {
  Character::Bite::Take(_characterMotion, ESound::eating, {},
                        &Character::MotionStateMachine::EatFoodState);
  co_await eng::Delay(std::chrono::duration<double>(kBiteTime));
  eng::Log::Info("Eating");
  Character::Bite::LetGo(_characterMotion);
  co_await eng::Delay(std::chrono::duration<double>(kBiteRest));
  _canEat = true;
}

void PizzaHandler::OnEatingPizzaCompleted() {
  // The last bite has just set this to true, so it must be cleared again here, after the task.
  _canEat = false;
  Framework::AudioHelper::StopSound(ESound::eating);
  Character::Bite::HappyEnding(_characterMotion);
  if (_onEatingCompleted) _onEatingCompleted();
}
