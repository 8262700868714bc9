// The live show's first-game path: the bubble tea cup and two burgers kept in the session are
// eaten in the BubbleTea, Burger and Pizza places (the player's own burger and pizza, when the
// cooking chain made them, take the places of the session's ads and tutorial burgers); the
// viewer's gift popup opens once, after the first food is finished.
#include <algorithm>
#include <stdexcept>

#include "engine/async/routine.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/character/bite.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/core/service_locator.h"
#include "game/home/mission/daily_mission_manager.h"
#include "game/live/livestream/completed_popup.h"
#include "game/live/livestream/gift_popup.h"
#include "game/live/livestream/livestream_game_manager.h"
#include "game/live/livestream/livestream_screen.h"

namespace Livestream {

using Framework::AudioHelper;

namespace {
constexpr int kLiveShowEndedMission = 3;

template <typename T>
eng::Component* AsComponent(T* food) {
  // The foods are held by interface; the cast finds the component of the same object, and a null
  // food ends in the throw too.
  auto* c = dynamic_cast<eng::Component*>(food);
  if (!c) throw std::runtime_error("a kept food is not a scene object");
  return c;
}
}  // namespace

bool LivestreamGameManager::Served(EItemType type) {
  return type == EItemType::BubbleTea || type == EItemType::Burger || type == EItemType::Pizza;
}

// Falls back to the manager's own transform when the kind has no entry or its entry has no
// container, so callers need no null check.
eng::Transform* LivestreamGameManager::GetContainer(EItemType type) {
  for (const ItemData& entry : _itemsData)
    if (entry.ItemType == type) return entry.Container ? entry.Container.get() : transform();
  return transform();
}

// Resets position and rotation but not scale, so a food that needs its own size is scaled after
// this call.
void LivestreamGameManager::PlaceFood(eng::Component* food, eng::Transform* container) {
  eng::Transform* t = food->transform();
  t->SetParent(container, false);
  t->set_localPosition({});
  food->gameObject()->SetActive(true);
  t->set_localEulerAngles({});
}

// Places the three foods in a fixed order and throws as soon as one is lacking, with the foods
// before it already placed. Each food reports its end through the callback registered here, which
// is what later drives SetDoneItem and IsDone.
void LivestreamGameManager::SetupForFirstGame() {
  GameSession* session = _gameSession.get();
  Character::MotionStateMachine* motion = _characterMotion.get();
  IBubbleTeaCup* tea = session->BubbleTeaCup.get();
  if (!tea) throw std::runtime_error("no bubble tea cup is kept in the session");
  tea->SetEnableCollider(true);
  tea->RegisterDrink([this] { OnResumeDrink(); }, [this] { OnPauseDink(); },
                     [this] { OnDrinkCompleted(); });
  eng::Component* teaObject = AsComponent(tea);
  PlaceFood(teaObject, GetContainer(EItemType::BubbleTea));
  teaObject->transform()->set_localScale({kBubbleTeaScale, kBubbleTeaScale, kBubbleTeaScale});

  IBurger* burger = session->Burger ? session->Burger.get() : session->BurgerAds();
  if (!burger) throw std::runtime_error("no burger for the Burger place");
  burger->SetEnableCollider(true);
  burger->Register(motion, [this] { OnEatingBurgerCompleted(); });
  PlaceFood(AsComponent(burger), GetContainer(EItemType::Burger));
  _burgerServed = burger;

  if (IPizzaHandler* pizza = session->Pizza.get()) {
    pizza->Register(motion, [this] { OnEatingPizzaCompleted(); });
    pizza->SetUpPizza();
    PlaceFood(AsComponent(pizza), GetContainer(EItemType::Pizza));
    _pizzaServed = pizza;
  } else {
    IBurger* tutorial = session->BurgerTutorial();
    if (!tutorial) throw std::runtime_error("no burger for the Pizza place");
    tutorial->SetEnableCollider(true);
    // This burger stands in the Pizza place, so it reports as the pizza; the burger callback would
    // leave the Pizza entry undone.
    tutorial->Register(motion, [this] { OnEatingPizzaCompleted(); });
    PlaceFood(AsComponent(tutorial), GetContainer(EItemType::Pizza));
    _pizzaPlaceBurger = tutorial;
  }
  if (TutorialController* t = _tutorial.get()) t->ShowLiveHandTutorial(0);
}

void LivestreamGameManager::OnResumeDrink() {
  if (Character::MotionStateMachine* m = _characterMotion.get())
    m->ChangeState(m->DrinkState, true);
  Framework::AudioManager* audio = Framework::AudioManager::Instance();
  if (!audio) return;
  // OnPauseDink pauses the sound instead of stopping it, so a later sip can carry on from there;
  // the first sip has to start it.
  if (audio->IsSoundPaused(ESound::drinking_2))
    audio->ResumeSound(ESound::drinking_2);
  else
    audio->PlaySound(ESound::drinking_2, 1, 0, true);
}

void LivestreamGameManager::OnPauseDink() {
  if (Character::MotionStateMachine* m = _characterMotion.get()) m->ChangeState(m->IdleState, true);
  if (Framework::AudioManager* audio = Framework::AudioManager::Instance())
    audio->PauseSound(ESound::drinking_2);
}

void LivestreamGameManager::OnDrinkCompleted() {
  Character::Bite::HappyEnding(_characterMotion.get());
  AudioHelper::StopSound(ESound::drinking_2);
  SetDoneItem(EItemType::BubbleTea);
  if (IsDone()) EndGame();
}

void LivestreamGameManager::OnEatingBurgerCompleted() {
  SetDoneItem(EItemType::Burger);
  if (IsDone()) EndGame();
}

void LivestreamGameManager::OnEatingPizzaCompleted() {
  SetDoneItem(EItemType::Pizza);
  if (IsDone()) EndGame();
}

// Marks the place done, and for the first food alone also ends the drag and opens the gift popup.
// A standard exception is logged and goes no further, so the caller still gets to its IsDone
// check.
void LivestreamGameManager::SetDoneItem(EItemType type) {
  try {
    auto entry = std::ranges::find(_itemsData, type, &ItemData::ItemType);
    if (entry == _itemsData.end()) throw std::runtime_error("no place of that kind");
    // Set before the early return, or the foods after the first would never count.
    entry->IsDone = true;
    if (_isShowedReward) return;
    _hitItemStatus = false;
    // The held food is let go first, so the drag does not go on under the popup.
    if (IDraggable* held = _draggable.get()) held->OnMouseUpHandle();
    ClearDraggable();
    _isShowedReward = true;
    LivestreamScreen* screen = _uiManager->GetScreen<LivestreamScreen>();
    screen->_commentHandler->Refresh();
    _uiManager->ShowPopup<GiftPopup>();
  } catch (const std::exception&) {
    eng::Log::Error("Null in inspector");
  }
}

bool LivestreamGameManager::IsDone() const {
  int served = 0, done = 0;
  for (const ItemData& entry : _itemsData) {
    if (!Served(entry.ItemType)) continue;
    ++served;
    if (entry.IsDone) ++done;
  }
  DataUser* user = DataManager::Instance()->GetData<DataUser>();
  bool tutorialDone = user && user->HasCompletedTutorial();
  // The test on served keeps a table without such places, where 0 of 0 are done, from ending the
  // show.
  if (tutorialDone || _hasItemAds) return served > 0 && done == served;
  // Before the tutorial is completed, and with no ads item, two foods are enough. The exact match
  // also means that a third food finished during the end delay gives 3 and does not call EndGame
  // again.
  return done == 2;
}

void LivestreamGameManager::EndGame() {
  _isDone = true;
  if (LivestreamScreen* screen = _uiManager->GetScreen<LivestreamScreen>())
    screen->SetActiveButtonAds(false);
  // Where two foods are enough, this burger can still be uneaten here, so its collider goes off
  // for the wait before the popup.
  if (IBurger* ads = _gameSession ? _gameSession->BurgerAds() : nullptr)
    ads->SetEnableCollider(false);
  eng::StartRoutine(this, EndGameAfterDelay());
}

eng::Routine LivestreamGameManager::EndGameAfterDelay() {
  co_await eng::WaitForSeconds(kEndDelay);
  DailyMission::DailyMissionManager* missions = nullptr;
  if (ServiceLocator::Global()->TryGet(missions)) missions->ProgressMission(kLiveShowEndedMission);
  _uiManager->HideScreen<LivestreamScreen>();
  _uiManager->ShowPopup<CompletedPopup>();
}

void LivestreamGameManager::Refresh() {
  if (Character::MotionStateMachine* m = _characterMotion.get())
    if (SkeletonAnimationHandler* animator = m->Animator()) animator->PauseAnimation();
  if (IBubbleTeaCup* tea = _gameSession ? _gameSession->BubbleTeaCup.get() : nullptr)
    tea->Refresh();
  if (IBurger* burger = _burgerServed.get()) burger->Refresh();
  // SetupForFirstGame fills either _pizzaPlaceBurger or _pizzaServed, depending on whether the
  // session holds a pizza, so both are tested.
  if (IBurger* burger = _pizzaPlaceBurger.get()) burger->Refresh();
  if (IPizzaHandler* pizza = _pizzaServed.get()) pizza->Refresh();
}

}  // namespace Livestream
