/*
 * Builds a burger from stacked sprites and lets the player drag it to a mouth to eat it. Build
 * makes it hidden with its collider off; Register supplies the eater and the callback and makes it
 * eatable. Each drag moves the burger and, close enough to the target, starts EatingBurger, which
 * shows the next mask, plays the chew and blocks further bites until its waits end.
 * _currentMaskIndex is both the next mask to show and the number of bites taken.
 */
#include "game/live/livestream/stand_in_burger.h"

#include "engine/input/input.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/character/bite.h"
#include "game/core/config/game_config.h"

namespace Livestream {

using Framework::AudioHelper;

namespace {
// The picture's layers, bottom to top, and the bites' places over them (world units).
constexpr const char* kLayers[] = {"live/burger_bun_bottom", "live/burger_patty",
                                   "live/burger_bun_top"};
constexpr float kLayerStep = 0.35f;
constexpr float kBiteStep = 0.7f;
}  // namespace

StandInBurger* StandInBurger::Build(eng::Transform* parent, const std::string& name, int bites) {
  eng::GameObject* go = eng::GameObject::Create(name, parent);
  auto* burger = go->AddComponent<StandInBurger>();
  int order = 0;
  for (const char* layer : kLayers) {
    eng::GameObject* part = eng::GameObject::Create(layer, go->transform());
    part->transform()->set_localPosition({0, kLayerStep * static_cast<float>(order), 0});
    auto* sr = part->AddComponent<eng::SpriteRenderer>();
    sr->SetSprite(layer);
    // The order serves as height and as sorting order: the layers sit at 0, 0.35 and 0.7, each
    // drawn over the one below.
    sr->sortingOrder = order++;
    sr->maskInteraction = eng::SpriteMaskInteraction::VisibleOutsideMask;
  }
  for (int i = 0; i < bites; ++i) {
    eng::GameObject* mask =
        eng::GameObject::Create("Bite" + std::to_string(i + 1), go->transform());
    // Centres the row of bites on the burger. Three bites land at x -0.7, 0 and 0.7; two land at
    // -0.35 and 0.35.
    mask->transform()->set_localPosition(
        {kBiteStep * (static_cast<float>(i) - static_cast<float>(bites - 1) / 2), kLayerStep, 0});
    // A round mask: the bite is cut out of every layer.
    mask->AddComponent<eng::SpriteMask>()->SetSprite("live/burger_bite");
    mask->SetActive(false);
    burger->_maskList.emplace_back(mask);
  }
  auto* box = go->AddComponent<eng::BoxCollider2D>();
  box->set_size({2.4f, 1.4f});
  box->set_offset({0, kLayerStep});
  box->set_enabled(false);
  burger->_collider = box;
  go->SetActive(false);
  return burger;
}

StandInBurger* StandInBurger::SetEnableCollider(bool enable) {
  if (eng::Collider2D* c = _collider.get()) c->set_enabled(enable);
  return this;
}

StandInBurger* StandInBurger::Register(Character::MotionStateMachine* characterMotion,
                                       std::function<void()> onEatingCompleted) {
  _characterMotion = characterMotion;
  _onEatingCompleted = std::move(onEatingCompleted);
  _canEat = true;
  return this;
}

// Uncovers the bites and returns the burger to its place, but leaves _canEat alone. After a
// finished burger, Register has to be called again before it can be eaten.
void StandInBurger::Refresh() {
  _currentMaskIndex = 0;
  for (auto& mask : _maskList)
    if (mask) mask->SetActive(false);
  OnMouseUpHandle();
}

eng::Vector3 StandInBurger::PointerWorld() {
  if (!_cameraMain) _cameraMain = eng::Camera::main();
  eng::Vector3 p = _cameraMain->ScreenToWorldPoint(eng::Input::Get().mousePosition());
  // Keeps the pointer in the burger's plane, so the camera's depth does not enter the drag or the
  // distance to the mouth.
  p.z = 0;
  return p;
}

// Remembers where the burger was gripped, so it does not jump to centre on the pointer. Gripped at
// x 1.5 with the burger at 2, the offset is 0.5, and a pointer at 3 puts the burger at 3.5.
void StandInBurger::OnMouseDownHandle() { _offsetDrag = transform()->position() - PointerWorld(); }

void StandInBurger::OnMouseDragHandle(eng::Vector3 targetPosition) {
  eng::Vector3 p = PointerWorld() + _offsetDrag;
  transform()->set_position(p);
  if (eng::Vector3::Distance(p, targetPosition) < Games::GameConfig::MinDistanceBurgerToMouth &&
      _canEat)
    eng::StartRoutine(this, EatingBurger());
}

// Releasing snaps the burger back to its parent's origin and cuts the sound. A bite already begun
// still counts and its routine runs on.
void StandInBurger::OnMouseUpHandle() {
  transform()->set_localPosition({});
  AudioHelper::StopSound(ESound::eating);
}

eng::Routine StandInBurger::EatingBurger() {
  // With no masks at all this returns at once, so the completion callback does not run.
  if (!_canEat || _currentMaskIndex >= static_cast<int>(_maskList.size())) co_return;
  _canEat = false;
  if (eng::GameObject* mask = _maskList[static_cast<size_t>(_currentMaskIndex)].get())
    mask->SetActive(true);
  ++_currentMaskIndex;
  Character::Bite::Take(_characterMotion.get(), ESound::eating, {},
                        &Character::MotionStateMachine::EatFoodState);
  co_await eng::WaitForSeconds(kChewSeconds);
  Character::Bite::LetGo(_characterMotion.get());
  co_await eng::WaitForSeconds(kRestSeconds);
  _canEat = true;
  // Checked after the waits, so the last bite is chewed in full first. Of three bites, the third
  // brings the index to 3 and ends the burger.
  if (_currentMaskIndex == static_cast<int>(_maskList.size())) OnEatingBurgerCompleted();
}

void StandInBurger::OnEatingBurgerCompleted() {
  // Undoes the line that has just allowed another bite, before the callback can run.
  _canEat = false;
  AudioHelper::StopSound(ESound::eating);
  Character::Bite::HappyEnding(_characterMotion.get());
  if (_onEatingCompleted) _onEatingCompleted();
}

}  // namespace Livestream
