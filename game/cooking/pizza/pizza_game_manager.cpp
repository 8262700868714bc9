/*
 * Runs the pizza scene as a chain of steps driven by the Next button. The manager's Start fetches
 * the UI, initializes the steps and the handler, then starts the first step; from there each press
 * of Next ends the current step, whose completion callback starts the following one. Steps share
 * the manager's PizzaHandler, animators and in-game screen: they open the item panel, pass picks
 * to the handler, and show Next when the player may go on. After the last step the pizza goes to
 * the game session and the completion popup appears.
 */
#include "game/cooking/pizza/pizza_game_manager.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/tween/tween_ui.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/config/game_config.h"
#include "game/core/data/data_manager.h"
#include "game/core/loading/scene_loader.h"
#include "game/core/service_locator.h"
#include "game/framework/extensions.h"
#include "game/framework/helper.h"
#include "uikit/wiring.h"

namespace Pizza {

namespace {
constexpr float kPanelTime = Games::GameConfig::DefaultDuration;
// Layer the finished pizza gets in SetupPizzaEndGame; StopCompletedAnim later sets it to 0.
constexpr int kUiLayer = 5;

template <class Asset>
Asset* Catalogue() {
  return DataManager::Instance()->GetAsset<Asset>();
}

// A vector of almost no length gives zero instead of a division by zero, so a cut line whose ends
// coincide simply gets no overshoot in Slice.
eng::Vector3 Normalize(eng::Vector3 v) {
  float len = v.Magnitude();
  return len <= 0.00001f ? eng::Vector3{0, 0, 0} : v / len;
}
}  // namespace

// ---- step base ----

void PizzaStepBase::Initialized(PizzaGameManager* gameManager) {
  GameManager = gameManager;
  // Needs UiManager, which the manager's Start sets before it initializes the steps.
  ScreenInGameRef = gameManager->UiManager->GetScreen<ScreenInGame>();
  gameObject()->SetActive(false);
}

void PizzaStepBase::StartStep() { gameObject()->SetActive(true); }

// Hides the step before the callback, so the next step starts with this one already off. An empty
// callback is allowed.
void PizzaStepBase::EndStep(std::function<void()> onDone) {
  gameObject()->SetActive(false);
  if (onDone) onDone();
}

bool PizzaStepBase::IsPointerOverUIElement() { return Helper::IsPointerOverUIElement(); }

// ---- dough ----

void StepDough::StartStep() {
  PizzaStepBase::StartStep();
  GameManager->Handler()->EnableBoxDough(true);
  ScreenInGameRef->SetActiveTextTutorial(true);
  _isEnableToCheck = true;
}

// A tap is a point query at the pointer on the dough's layer: beside the dough is a miss, and
// nothing in front of the dough blocks it.
void StepDough::Update() {
  // The first flag opens the check once the step has started; the second stays set after a hit, so
  // the dough is kneaded only once.
  if (!_isEnableToCheck || _isStepTrigger) return;
  // A tap on the UI does not count as a tap on the dough.
  if (!eng::Input::Get().GetMouseButtonDown(0) || IsPointerOverUIElement()) return;
  eng::Collider2D* box = GameManager->Handler()->_doughBoxCollider.get();
  if (!box) return;
  eng::Vector2 p = Helper::GetWorldMousePosition2D();
  uint32_t mask = eng::LayerMask::Bit(box->gameObject()->layer());
  bool hit = false;
  for (eng::Collider2D* c : eng::Physics2D::OverlapPointAll(p, mask))
    hit = hit || GameManager->Handler()->IsSelectBoxDough(c);
  if (!hit) return;
  _isStepTrigger = true;
  _isEnableToCheck = false;
  PlayAnimationDough();
}

void StepDough::PlayAnimationDough() {
  // The method is public, so this keeps it idle until Update has registered a tap; Update must
  // therefore set the flag before calling.
  if (!_isStepTrigger) return;
  Framework::AudioHelper::PlaySound(ESound::knead);
  ScreenInGameRef->SetActiveTextTutorial(false);
  GameManager->Handler()->EnableBoxDough(false);
  // The callback holds the screen by Ref and tests it, since the screen may be gone when the
  // animation ends.
  GameManager->Handler()->PlayAnimationDough(_doughCompletedSprite,
                                             [s = eng::Ref<ScreenInGame>(ScreenInGameRef)] {
                                               if (s) s->SetActiveNextButton(true);
                                             });
}

// ---- sauce ----

void StepChooseSauce::Initialized(PizzaGameManager* gameManager) {
  PizzaStepBase::Initialized(gameManager);
  // Looked up once here; null when the catalogues were not loaded, and StartStep then fills no
  // strip.
  _sauceAsset = Catalogue<SauceAsset>();
}

void StepChooseSauce::StartStep() {
  PizzaStepBase::StartStep();
  if (_sauceAsset)
    ScreenInGameRef->GenItem(EItemType::Sauce, _sauceAsset->GetBaseContents(),
                             [this](int id) { OnSelectedItem(id); });
  ScreenInGameRef->SetActivePanel(true, kPanelTime);
}

void StepChooseSauce::OnSelectedItem(int id) {
  // The selection mark and Next come before the lookup, so an id missing from the catalogue is
  // logged but does not keep the player in this step.
  ScreenInGameRef->SetSelectedItemUI(id);
  ScreenInGameRef->SetActiveNextButton(true);
  const SauceContent* sauce = _sauceAsset ? _sauceAsset->Find(id) : nullptr;
  if (!sauce) {
    eng::Log::Error("null id sauce");
    return;
  }
  GameManager->SetActivePizzaAnim(true);
  GameManager->PizzaAnimator()->SetSkin(sauce->Name);
}

// The sauce sound belongs to leaving the step, not to picking: trying several skins stays silent
// here.
void StepChooseSauce::EndStep(std::function<void()> onDone) {
  Framework::AudioManager::Instance()->PlaySound(ESound::sauce, 1, 1);
  ScreenInGameRef->SetActivePanel(false, kPanelTime);
  PizzaStepBase::EndStep(std::move(onDone));
}

// ---- toppings and ingredients ----

template <class Asset, EItemType Kind>
void StepDropBase<Asset, Kind>::Initialized(PizzaGameManager* gameManager) {
  PizzaStepBase::Initialized(gameManager);
  _asset = Catalogue<Asset>();
}

template <class Asset, EItemType Kind>
void StepDropBase<Asset, Kind>::StartStep() {
  PizzaStepBase::StartStep();
  _canSelect = true;
  if (_asset)
    this->ScreenInGameRef->GenItem(Kind, _asset->GetBaseContents(),
                                   [this](int id) { OnSelectedItem(id); });
  this->ScreenInGameRef->SetActivePanel(true, kPanelTime);
}

// A pick closes _canSelect until the handler calls done, so the drops of two picks do not overlap.
// Next is shown at once, without waiting for the drops to land.
template <class Asset, EItemType Kind>
void StepDropBase<Asset, Kind>::OnSelectedItem(int id) {
  if (!_canSelect) return;
  _canSelect = false;
  this->ScreenInGameRef->SetSelectedItemUI(id);
  this->ScreenInGameRef->SetActiveNextButton(true);
  const auto* entry = _asset ? _asset->Find(id) : nullptr;
  if (!entry || !entry->Template) {
    eng::Log::Error("{}: no item {} in its catalogue", this->TypeName(), id);
    return;
  }
  // Holds the step by Ref: if it is destroyed while pieces are still dropping, the callback does
  // nothing.
  auto done = [self = eng::Ref<StepDropBase>(this)] {
    if (self) self->_canSelect = true;
  };
  PizzaHandler* pizza = this->GameManager->Handler();
  if (Kind == EItemType::Topping)
    pizza->SpawnToppings(entry->Template.get(), done);
  else
    pizza->SpawnIngredients(entry->Template.get(), done);
}

template <class Asset, EItemType Kind>
void StepDropBase<Asset, Kind>::EndStep(std::function<void()> onDone) {
  this->ScreenInGameRef->SetActivePanel(false, kPanelTime);
  PizzaStepBase::EndStep(std::move(onDone));
}

// The member definitions live in this source file, so each pair of asset and kind used by a step
// class must be instantiated here, or linking fails.
template class StepDropBase<ToppingAsset, EItemType::Topping>;
template class StepDropBase<IngredientAsset, EItemType::Ingredient>;

// ---- spice ----

void StepSpice::Initialized(PizzaGameManager* gameManager) {
  PizzaStepBase::Initialized(gameManager);
  _spiceAsset = Catalogue<SpiceAsset>();
}

void StepSpice::StartStep() {
  PizzaStepBase::StartStep();
  _canSelect = true;
  if (_spiceAsset)
    ScreenInGameRef->GenItem(EItemType::Spice, _spiceAsset->GetBaseContents(),
                             [this](int id) { OnSelectedItem(id); });
  ScreenInGameRef->SetActivePanel(true, kPanelTime);
  // Only places the hand; it stays hidden until a pick shows it.
  GameManager->HandAnimator()->transform()->set_localPosition({0.5f, 2.5f, 0});
}

// A spice the catalogue lacks is logged and leaves Next, so the step never locks.
void StepSpice::OnSelectedItem(int id) {
  if (!_canSelect) return;
  Framework::AudioHelper::PlaySound(ESound::spice);
  _canSelect = false;
  ScreenInGameRef->SetSelectedItemUI(id);
  // Next goes away while the spice is sprinkled, so the step cannot be left through it halfway;
  // the completion callback brings it back.
  ScreenInGameRef->SetActiveNextButton(false);
  const SpiceContent* spice = _spiceAsset ? _spiceAsset->Find(id) : nullptr;
  // Both the flake template and the bottle are needed. The failure path undoes what the pick has
  // started: it stops the sound, shows Next and allows picks again.
  if (!spice || !spice->Template || !spice->SpiceBottle) {
    eng::Log::Error("Pizza.SpiceAsset: no spice {} to sprinkle", id);
    Framework::AudioHelper::StopSound(ESound::spice);
    ScreenInGameRef->SetActiveNextButton(true);
    _canSelect = true;
    return;
  }
  GameManager->SetActiveHandAnim(true);
  // Picks open again only when the handler reports the end, which also stops the spice sound.
  GameManager->Handler()->SpawnSpice(spice->SpiceBottle.get(), spice->Template.get(), spice->Spices,
                                     [self = eng::Ref<StepSpice>(this)] {
                                       if (!self) return;
                                       Framework::AudioHelper::StopSound(ESound::spice);
                                       self->ScreenInGameRef->SetActiveNextButton(true);
                                       self->_canSelect = true;
                                     });
}

void StepSpice::EndStep(std::function<void()> onDone) {
  ScreenInGameRef->SetActivePanel(false, kPanelTime);
  GameManager->SetActiveHandAnim(false);
  PizzaStepBase::EndStep(std::move(onDone));
}

// ---- bake ----

void StepBakePizza::Awake() {
  GameScenes::CheckWired(TypeName(),
                         {{"_griller", _griller}, {"_grillerContainer", _grillerContainer}});
}

void StepBakePizza::StartStep() {
  PizzaStepBase::StartStep();
  eng::StartRoutine(this, Bake());
}

eng::Routine StepBakePizza::Bake() {
  PizzaGameManager* gm = GameManager;
  eng::Transform* grill = _griller.get();
  eng::Transform* pizza = gm->Handler()->transform();
  gm->PizzaAnimator()->set_SortingOrder(1);
  grill->set_localPosition({7, 0.5f, 0});
  grill->gameObject()->SetActive(true);
  eng::DOLocalMoveX(grill, 0, 0.36f);
  co_await eng::WaitForSeconds(0.36f);
  // Read before the rise, because rest.y is where the pizza must come back to. It is a local
  // height, so the return below assumes that the pizza hung under the manager's transform from the
  // start.
  eng::Vector3 rest = pizza->localPosition();
  eng::DOLocalMoveY(pizza, rest.y + 2.5f, 0.5f);
  eng::DOScale(pizza, 0.5f, 0.5f);
  // The moves take 0.5 s; the remaining 0.3 s is a pause before the pizza changes parent.
  co_await eng::WaitForSeconds(0.8f);
  pizza->SetParent(_grillerContainer.get(), true);
  Framework::TranformExtension::SetLocalPosX(pizza, 0);
  Framework::AudioHelper::PlaySoundLoop(ESound::clock);
  gm->PizzaAnimator()->PlayAnimation();
  gm->Handler()->Cooked(3);
  // The clock sound loops for exactly this wait. The 3 passed to Cooked is a separate literal, so
  // change both together.
  co_await eng::WaitForSeconds(3);
  Framework::AudioHelper::StopSound(ESound::clock);
  Framework::AudioHelper::PlaySound(ESound::grill_done);
  // Back under the manager before the move, since rest.y is measured in that parent's space.
  pizza->SetParent(gm->transform(), true);
  eng::DOLocalMoveY(pizza, rest.y, 0.5f);
  eng::DOScale(pizza, 1.0f, 0.5f);
  co_await eng::WaitForSeconds(0.8f);
  // The routine does not wait for this slide, so the grill is held by Ref in case it is gone when
  // the tween ends.
  eng::DOLocalMoveX(grill, -7, 0.36f).OnComplete([g = eng::Ref<eng::Transform>(grill)] {
    if (g) g->gameObject()->SetActive(false);
  });
  ScreenInGameRef->SetActiveNextButton(true);
}

// ---- slice ----

void StepSlicePizza::Awake() { GameScenes::CheckWired(TypeName(), {{"_knife", _knife}}); }

void StepSlicePizza::Initialized(PizzaGameManager* gameManager) {
  PizzaStepBase::Initialized(gameManager);
  // Transparent as well as switched off, so the fade in Slice starts from nothing.
  _knife->color = {1, 1, 1, 0};
  _knife->gameObject()->SetActive(false);
}

void StepSlicePizza::StartStep() {
  PizzaStepBase::StartStep();
  eng::StartRoutine(this, Slice());
}

// Cut lines other than two are logged and Next still shows, so the step never locks.
eng::Routine StepSlicePizza::Slice() {
  const auto& lines = GameManager->Handler()->GetCutLine();
  if (lines.size() != 2) {
    eng::Log::Error(
        "List data cut line bi thieu hoac du ne: PizzaHandler._cutLineData holds {} lines",
        lines.size());
    ScreenInGameRef->SetActiveNextButton(true);
    co_return;
  }
  // The world positions are copied before the first wait, so the handler's list is not read again
  // once the routine has been suspended.
  eng::Vector3 s1 = lines[0].StartPoint->position(), e1 = lines[0].EndPoint->position();
  eng::Vector3 s2 = lines[1].StartPoint->position(), e2 = lines[1].EndPoint->position();
  eng::Transform* knife = _knife->transform();
  PizzaPiece* piece = GameManager->Handler()->Piece();
  _knife->gameObject()->SetActive(true);
  // Starts 0.4 units before the cut on the line's own extension. With s1 at (0, 2) and e1 at (0,
  // -2) the direction is (0, 1), so the knife appears at (0, 2.4).
  knife->set_position(s1 + Normalize(s1 - e1) * 0.4f);
  eng::DOFade(_knife.get(), 1, 0.5f);
  co_await eng::WaitForSeconds(0.5f);
  Framework::AudioHelper::PlaySound(ESound::cut_pizza);
  // The cut line gets 1.2 while the knife takes 1 s for the stroke; the second cut uses the same
  // pair.
  piece->ShowCutLine1(1.2f);
  eng::DOMove(knife, e1, 1);
  co_await eng::WaitForSeconds(1);
  // Moves across to the start of the second line; no sound or cut line goes with it.
  eng::DOMove(knife, s2, 1);
  co_await eng::WaitForSeconds(1);
  Framework::AudioHelper::PlaySound(ESound::cut_pizza);
  piece->ShowCutLine2(1.2f);
  eng::DOMove(knife, e2, 1);
  co_await eng::WaitForSeconds(1);
  // Leaves 0.4 units past the end of the second cut while fading. The whole routine takes 4 s: 0.5
  // in, three moves of 1 s, 0.5 out.
  eng::DOMove(knife, e2 + Normalize(e2 - s2) * 0.4f, 0.5f);
  eng::DOFade(_knife.get(), 0, 0.5f);
  co_await eng::WaitForSeconds(0.5f);
  _knife->gameObject()->SetActive(false);
  ScreenInGameRef->SetActiveNextButton(true);
}

// ---- manager ----

void PizzaGameManager::Awake() {
  GameScenes::CheckWired(TypeName(), {{"_pizzaAnimator", _pizzaAnimator},
                                      {"_handAnimator", _handAnimator},
                                      {"_pizzaHandler", _pizzaHandler}});
  // Registered in Awake so that the manager can already be found when Start methods run.
  ServiceLocator::ForSceneOf(this)->Register<PizzaGameManager>(this);
  // The session is optional: without one the pointer stays null and the scene still plays through.
  ServiceLocator::Global()->TryGet(_gameSession);
  if (_gameSession) {
    _gameSession->SetActiveCharacter(false);
    _gameSession->SetActiveBackground(true);
  }
}

// The order matters: the steps and the Next connection fetch the screen through UiManager, and
// StartGame needs steps that are already initialized.
void PizzaGameManager::Start() {
  UiManager = ServiceLocator::ForSceneOf(this)->Get<IUIManager>();
  Initialized();
  StartGame();
}

void PizzaGameManager::OnDestroy() {
  _nextConnection.Disconnect();
  // Also ends the sequence from ShowComplete, whose completion callback captures this manager.
  eng::Tweens::KillAll();
}

// Every step is initialized, and so hidden, before StartGame shows the first. The connection is
// kept so that OnDestroy can cut it.
void PizzaGameManager::Initialized() {
  for (auto& s : _steps)
    if (s) s->Initialized(this);
  if (auto* screen = UiManager->GetScreen<ScreenInGame>())
    _nextConnection = screen->OnNextButtonClicked.Connect(this, [this] { NextStep(); });
  _pizzaHandler->Initialized(this);
  SetActivePizzaAnim(true);
  SetActiveHandAnim(false);
}

// With an empty step list only the screen is shown, and NextStep then returns at once.
void PizzaGameManager::StartGame() {
  UiManager->ShowScreen<ScreenInGame>();
  if (_currentIndex < static_cast<int>(_steps.size()) && _steps[_currentIndex])
    _steps[_currentIndex]->StartStep();
}

// The index moves inside the callback, after the old step has been hidden. With three steps,
// presses at index 0 and 1 start the next step; the press at index 2 raises it to 3, which ends
// the game, and further presses return at the guard.
void PizzaGameManager::NextStep() {
  if (_finished || _currentIndex >= static_cast<int>(_steps.size())) return;
  _steps[_currentIndex]->EndStep([this] {
    ++_currentIndex;
    if (_currentIndex < static_cast<int>(_steps.size())) {
      _steps[_currentIndex]->StartStep();
      return;
    }
    _finished = true;
    if (auto* screen = UiManager->GetScreen<ScreenInGame>()) screen->SetActiveTitle(false);
    SetupPizzaEndGame();
    UiManager->ShowPopup<PopupPizzaCompleted>();
  });
}

// Hands the pizza to the session, which came from the global locator and not from this scene's.
// Without a session the pizza stays where it is and still gets its closing animation.
void PizzaGameManager::SetupPizzaEndGame() {
  PizzaHandler* pizza = _pizzaHandler.get();
  if (_gameSession) {
    _gameSession->Pizza = pizza;
    pizza->transform()->SetParent(_gameSession->transform(), true);
    // Set after the new parent, because a local position counts from the current parent.
    pizza->transform()->set_localPosition({0, 0, 0});
  }
  pizza->SetLayerValue(kUiLayer);
  ShowComplete().OnComplete([this] { StartCompletedAnim(); });
}

// Pops the pizza up from nothing: after 0.2 s it grows to 0.8 in 0.8 s, and the tilt to -15
// degrees joins that growth and ends at 0.4 s, so the sequence lasts 1 s. Older tweens are killed
// first so that they do not fight over the transform.
eng::Sequence PizzaGameManager::ShowComplete() {
  eng::Transform* t = _pizzaHandler->transform();
  t->set_localScale({0, 0, 0});
  eng::Tweens::Kill(t);
  eng::Sequence s = eng::Tweens::Sequence();
  s.AppendInterval(0.2f);
  s.Append(eng::DOScale(t, 0.8f, 0.8f).SetEase(eng::Ease::OutBack));
  s.Join(eng::DORotate(t, {0, 0, -15}, 0.2f));
  // Ties the sequence to the transform, so that Kill on the transform finds it as well.
  s.SetTarget(t);
  s.Play();
  return s;
}

void PizzaGameManager::StartCompletedAnim() {
  eng::Transform* t = _pizzaHandler->transform();
  // Clears earlier tweens, so a second call does not stack two loops on one transform.
  eng::Tweens::Kill(t);
  // Bobs without end from the current height: starting at y = 1 it goes to 1.5 and back, 1 s each
  // way, until StopCompletedAnim.
  eng::DOMoveY(t, t->position().y + 0.5f, 1).SetDelay(0.2f).SetLoops(-1, eng::LoopType::Yoyo);
}

// Ends the endless bob and returns the manager for chaining. Position, tilt and scale are not
// reset here.
PizzaGameManager* PizzaGameManager::StopCompletedAnim() {
  eng::Tweens::Kill(_pizzaHandler->transform());
  _pizzaHandler->SetLayerValue(0);
  return this;
}

// One scene load, however often it is asked for.
void PizzaGameManager::StartLive() {
  // The flag is never cleared, so this holds for the manager's whole life.
  if (_live) return;
  _live = true;
  ServiceLocator::Global()->Get<SceneLoader>()->FadeIn(Games::GameConfig::LiveStreamScene);
}

void PizzaGameManager::SetActivePizzaAnim(bool isActive) {
  _pizzaAnimator->gameObject()->SetActive(isActive);
}

void PizzaGameManager::SetActiveHandAnim(bool isActive) {
  _handAnimator->gameObject()->SetActive(isActive);
}

}  // namespace Pizza
