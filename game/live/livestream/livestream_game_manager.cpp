/*
 * Drives the live show from serving the food to the completed popup. Start finds the session,
 * character and screen, and StartGame places the food and only then lets Update run the touch
 * loop. Eating reaches the end by two routes: cups report completion until IsCompletedEating
 * holds, or EatFast sends them all to the mouth and ends the show through a chain of character
 * states. Both meet in OnEatingCompleted. _isDone and IsBlock shut the touch loop once the show is
 * over or eat-fast has begun.
 */
#include "game/live/livestream/livestream_game_manager.h"

#include <stdexcept>

#include "engine/input/input.h"
#include "engine/physics/physics2d.h"
#include "engine/platform/random.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/character/bite.h"
#include "game/core/config/game_config.h"
#include "game/core/service_locator.h"
#include "game/framework/helper.h"
#include "game/home/profile/profile_manager.h"
#include "game/live/livestream/completed_popup.h"
#include "game/live/livestream/livestream_screen.h"
#include "uikit/wiring.h"

namespace Livestream {

using Framework::AudioHelper;
using Games::GameConfig;

namespace {

LivestreamScreen* Screen(IUIManager* ui) {
  return ui ? ui->GetScreen<LivestreamScreen>() : nullptr;
}

void GrantExperience() {
  ServiceLocator::Global()->Get<Profile::ProfileManager>()->ObtainExperiencePoint();
}

}  // namespace

void LivestreamGameManager::Awake() {
  // The touch loop follows a single press and holds one _draggable, so a second finger would have
  // nothing to hold.
  eng::Input::Get().multiTouchEnabled = false;
  // Registered in Awake so that the scene's lookup can already find the manager when Start methods
  // run.
  ServiceLocator::ForSceneOf(this)->Register<LivestreamGameManager>(this);
}

void LivestreamGameManager::Start() {
  GameScenes::CheckWired(TypeName(),
                         {{"_livestreamPanel", _livestreamPanel}, {"_noFoodPanel", _noFoodPanel}});
  _uiManager = ServiceLocator::ForSceneOf(this)->Get<IUIManager>();
  GameSession* session = ServiceLocator::Global()->Get<GameSession>();
  _gameSession = session;
  session->SetActiveCharacter(true);
  Character::MotionStateMachine* motion = session->CharacterMotion();
  _characterMotion = motion;
  _characterMouth = motion ? motion->CharacterMouth() : nullptr;
  LivestreamScreen* screen = Screen(_uiManager);
  if (screen) screen->OnEatFastAction.Connect(this, [this] { EatFast(); });
  // A missing scene reference is reported once here; presses then simply skip the hand.
  TutorialController* tutorial = nullptr;
  if (ServiceLocator::ForSceneOf(this)->TryGet(tutorial))
    _tutorial = tutorial;
  else
    eng::Log::Error("Null in inspector: TutorialController");
  // The asset is checked through the comment handler because the show needs its texts. On failure
  // _isInitialized stays false, so Update never enters the touch loop.
  if (!screen || !screen->CommentHandler() || !screen->CommentHandler()->_asset) {
    // The comment texts were refused when they were read (logged there): no show.
    eng::Log::Error("Livestream: no live screen or comment texts; the show cannot start");
    ShowWayHome();
    return;
  }
  StartGame();
}

void LivestreamGameManager::Update() {
  if (_isInitialized) BetterTouching();
}

// KillAll takes no target, so tweens begun by other objects stop too.
void LivestreamGameManager::OnDestroy() { eng::Tweens::KillAll(); }

void LivestreamGameManager::ShowWayHome() { _noFoodPanel->SetActive(true); }

bool LivestreamGameManager::FirstGameShow() const {
  const GameSession* s = _gameSession.get();
  return s && s->FoodType == EFoodType::None && s->BubbleTeaCup;
}

void LivestreamGameManager::StartGame() {
  // Lowered first and raised only after the food is in place, so Update ignores touches during the
  // setup and after a failed one.
  _isInitialized = false;
  _isShowedReward = false;
  _hasItemAds = false;
  try {
    _cameraMain = eng::Camera::main();
    if (!_cameraMain) throw std::runtime_error("no main camera");
    _characterMotion->ChangeState(_characterMotion->IdleState, true);
    if (FirstGameShow())
      SetupForFirstGame();
    else
      Setup();
    _isInitialized = true;
    _uiManager->ShowScreen<LivestreamScreen>();
  } catch (const std::exception& e) {
    // Setup steps report trouble by throwing, for example when there is no main camera or no kept
    // food. Each such case ends here with a log line and the way home instead of a half-built
    // show.
    eng::Log::Error("Error khi init livestream ne : {}", e.what());
    _isInitialized = false;
    ShowWayHome();
  }
}

void LivestreamGameManager::Setup() {
  if (_gameSession->FoodType == EFoodType::Dalgona)
    SetupDalgona();
  else
    SetupJelly();
}

namespace {

// A copy of the kept food in `container`, registered and set up for eating in this show.
template <typename Cup>
Cup* ServeCopy(Cup* kept, eng::Transform* container, Character::MotionStateMachine* motion,
               LivestreamGameManager* manager, eng::Signal<bool>& (*piece)(Cup&)) {
  // The session's own food is left untouched; the show eats an instance of it. The piece accessor
  // picks the signal to connect, because the cup types name it differently.
  Cup* copy = eng::Instantiate(kept, container);
  if (!copy) throw std::runtime_error("the kept food could not be copied");
  copy->gameObject()->SetActive(true);
  copy->transform()->set_localPosition({});
  copy->transform()->set_localEulerAngles({});
  // Both cup types report completion to the same handler, which then checks the whole show and not
  // just this cup.
  copy->Register(motion, [manager] { manager->OnEatingJellyCompleted(); });
  piece(*copy).Connect(manager, [manager](bool value) { manager->OnEatingJellyPiece(value); });
  copy->SetActivePlate(true);
  copy->SetLayerRecursively("Default");
  copy->transform()->set_localScale({Cup::kEatingScale, Cup::kEatingScale, Cup::kEatingScale});
  copy->EnableCollider(true);
  return copy;
}

}  // namespace

template <typename Cup, typename Serve>
void LivestreamGameManager::SetupFood(EItemType type,
                                      std::optional<std::vector<eng::Ref<Cup>>>& cups,
                                      Serve serve) {
  // Creates an empty list even if no place matches. With type Jelly and places Jelly, Dalgona,
  // Jelly, it ends up with two copies and the Dalgona container is hidden.
  cups.emplace();
  for (ItemData& entry : _itemsData) {
    eng::Transform* container = entry.Container.get();
    if (entry.ItemType != type) {
      if (container) container->gameObject()->SetActive(false);
      continue;
    }
    // A place of another kind may lack a container, but a matching one may not: the throw goes up
    // to StartGame and the show is not started.
    if (!container) throw std::runtime_error("a food place has no container");
    container->gameObject()->SetActive(true);
    cups->emplace_back(serve(container));
  }
}

void LivestreamGameManager::SetupJelly() {
  SetupFood(EItemType::Jelly, _jellyCups, [this](eng::Transform* container) {
    auto* kept = dynamic_cast<JellyCup*>(_gameSession->Jelly.get());
    // The cast runs once per matching place, so a missing jelly is an error only when some place
    // wants one. The dalgona path works the same way.
    if (!kept) throw std::runtime_error("no jelly is kept in the session");
    JellyCup* copy =
        ServeCopy<JellyCup>(kept, container, _characterMotion.get(), this,
                            [](JellyCup& c) -> eng::Signal<bool>& { return c.OnEatJellyPiece; });
    copy->InitDataEatingMode(kept->MoldId(), kept->JellyColor(), this);
    return copy;
  });
}

void LivestreamGameManager::SetupDalgona() {
  SetupFood(EItemType::Dalgona, _dalgonaCups, [this](eng::Transform* container) {
    auto* kept = dynamic_cast<DalgonaCup*>(_gameSession->Dalgona.get());
    if (!kept) throw std::runtime_error("no candy is kept in the session");
    DalgonaCup* copy = ServeCopy<DalgonaCup>(
        kept, container, _characterMotion.get(), this,
        [](DalgonaCup& c) -> eng::Signal<bool>& { return c.OnEatDalgonaPiece; });
    copy->InitDataEatingMode(kept->PresserId(), this);
    return copy;
  });
}

// ---- the touch loop ----

bool LivestreamGameManager::CheckHit(eng::Collider2D* collider,
                                     eng::Ref<IDraggable>& draggable) const {
  // Overwrites the caller's reference even on a miss, so an earlier food cannot stay held when the
  // press lands on something else.
  draggable = collider ? collider->gameObject()->GetComponent<IDraggable>() : nullptr;
  return static_cast<bool>(draggable);
}

void LivestreamGameManager::ClearDraggable() { _draggable = nullptr; }

void LivestreamGameManager::HideTutorialHand() {
  if (TutorialController* t = _tutorial.get()) t->HideHandTutorial();
}

void LivestreamGameManager::BetterTouching() {
  // Nothing of a press, drag or release is handled once the show is done or blocked.
  if (_isDone || IsBlock) return;
  eng::Input& input = eng::Input::Get();
  if (input.GetMouseButtonDown(0)) {
    // A press on the UI must not also grab the food behind it. Clearing the flag keeps the drag
    // step below idle while the button stays down.
    if (Helper::IsPointerOverUIElement()) {
      _hitItemStatus = false;
      return;
    }
    eng::Vector3 world = _cameraMain->ScreenToWorldPoint(input.mousePosition());
    // With zero direction the ray has no length to travel, so it tests just the point under the
    // press.
    if (eng::RaycastHit2D hit = eng::Physics2D::Raycast({world.x, world.y}, {0, 0})) {
      _hitItemStatus = CheckHit(hit.collider, _draggable);
      if (IDraggable* d = _draggable.get()) d->OnMouseDownHandle();
      // The hand goes away on a press that meets any collider, draggable or not.
      HideTutorialHand();
    }
  }
  // Release is handled after press and before drag, so a press and release in the same frame gives
  // the food both calls and no drag.
  if (input.GetMouseButtonUp(0)) {
    if (IDraggable* d = _draggable.get()) d->OnMouseUpHandle();
    ClearDraggable();
    _hitItemStatus = false;
  }
  // A food can end its own drag by calling SetIsHitItem(false). _draggable is kept, so the food
  // still receives the later release.
  if (input.GetMouseButton(0) && _hitItemStatus)
    if (IDraggable* d = _draggable.get())
      d->OnMouseDragHandle(_characterMouth ? _characterMouth->position() : eng::Vector3{});
}

// ---- the end ----

void LivestreamGameManager::OnEatingJellyPiece(bool value) {
  // The signal's value is inverted: true disables the eat-fast button, false enables it again.
  if (LivestreamScreen* screen = Screen(_uiManager))
    if (Livestream::EatFastButton* button = screen->EatFastButton()) button->SetInteract(!value);
}

void LivestreamGameManager::OnEatingJellyCompleted() {
  eng::Log::Error("OnEatingJellyCompleted 1");
  if (IsCompletedEating()) OnEatingCompleted();
}

bool LivestreamGameManager::IsCompletedEating() const {
  // A list that was never set up counts as eaten, and so does a cup whose reference is gone. Of
  // three cups, two completed and one destroyed give true.
  auto all = [](const auto& cups) {
    if (!cups) return true;
    for (const auto& cup : *cups)
      if (cup && !cup->IsCompleted) return false;
    return true;
  };
  if (_gameSession && _gameSession->FoodType == EFoodType::Dalgona) return all(_dalgonaCups);
  return all(_jellyCups);
}

void LivestreamGameManager::OnEatingCompleted() {
  // Closes the touch loop before the cups are refreshed and the screens change.
  _isDone = true;
  LivestreamScreen* screen = Screen(_uiManager);
  if (screen) screen->SetActiveButtonAds(false);
  if (Character::MotionStateMachine* motion = _characterMotion.get())
    if (SkeletonAnimationHandler* animator = motion->Animator()) animator->PauseAnimation();
  if (_jellyCups)
    for (auto& cup : *_jellyCups)
      if (cup) cup->Refresh();
  if (_dalgonaCups)
    for (auto& cup : *_dalgonaCups)
      if (cup) cup->Refresh();
  _uiManager->HideScreen<LivestreamScreen>();
  _uiManager->ShowPopup<CompletedPopup>();
  GrantExperience();
}

void LivestreamGameManager::EatFast() {
  eng::Log::Error("Eat fast");
  // Stops the touch loop, so the player cannot drag a cup while its tween carries it to the mouth.
  IsBlock = true;
  // Read once and copied into the tweens: the cups fly to where the mouth was at the press, even
  // if it moves during the 1.3 s.
  eng::Vector3 mouth = _characterMouth ? _characterMouth->position() : eng::Vector3{};
  auto swallow = [mouth](EdibleCup* cup) {
    if (!cup) return;
    cup->EnableCollider(false);
    eng::DOMove(cup->transform(), mouth, kEatFastDuration);
    eng::DOScale(cup->transform(), 0.0f, kEatFastDuration);
  };
  if (_jellyCups)
    for (auto& ref : *_jellyCups) swallow(ref.get());
  if (_dalgonaCups)
    for (auto& ref : *_dalgonaCups) swallow(ref.get());
  Character::MotionStateMachine* motion = _characterMotion.get();
  if (!motion) return;
  // The callbacks below run later, when the manager or the character may already be gone. They
  // hold Refs and test them before use, where a captured raw pointer would dangle.
  eng::Ref<LivestreamGameManager> self = this;
  eng::Ref<Character::MotionStateMachine> m = motion;
  bool dalgona = _gameSession && _gameSession->FoodType == EFoodType::Dalgona;
  // The end is a chain: the wait state's callback starts the bite, the bite's ending starts the
  // happy state, and that one's callback finishes the show. It calls OnEatingCompleted directly,
  // without asking IsCompletedEating.
  motion->ChangeState(motion->WaitState, false, nullptr, [self, m, dalgona] {
    if (!m) return;
    auto ending = [self, m] {
      if (!m) return;
      m->ChangeState(m->HappyState, false, nullptr, [self] {
        LivestreamGameManager* manager = self.get();
        if (!manager) return;
        eng::Log::Error("Completed");
        GrantExperience();
        manager->OnEatingCompleted();
      });
    };
    Character::Bite::Take(m.get(), dalgona ? ESound::eat_dalgona : ESound::jelly_eat_jelly, ending);
  });
}

int LivestreamGameManager::SetRandomView() {
  _currentView = eng::Random::Shared().Range(GameConfig::MinViewers, GameConfig::MaxViewers);
  return _currentView;
}

void LivestreamGameManager::ReleaseFoods() {
  GameSession* session = _gameSession.get();
  if (!session) return;
  for (IBurger* own : {session->BurgerTutorial(), session->BurgerAds()})
    if (auto* c = dynamic_cast<eng::Component*>(own)) {
      // Moved under the session before the release below, since a burger left in a scene container
      // would be destroyed along with it.
      c->transform()->SetParent(session->transform(), false);
      c->gameObject()->SetActive(false);
    }
  session->ReleaseFoods();
}

}  // namespace Livestream
