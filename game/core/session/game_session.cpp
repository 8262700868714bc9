/*
 * Builds the main character and avatar from the saved decor choice and disposes of foods handed
 * over by the games. Awake registers the session on the global locator; Start then sets the
 * avatar, creates the character and hides it. Both the avatar and the character go through the
 * same option lookup, which falls back to the first option. The character and the foods are held
 * as references, so each is checked for null before use.
 */
#include "game/core/session/game_session.h"

#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"
#include "game/core/character/motion_state_machine.h"
#include "game/core/data/data_manager.h"
#include "game/core/decor/decor_data.h"
#include "game/core/service_locator.h"

namespace {

// The default show tween of the game (0.36 s); the character pops in with it.
constexpr float kCharacterPopDuration = 0.36f;
constexpr int kCharacterCategory = 0;
constexpr const char* kCharacterCategoryName = "CharacterChanger";

// The selected option of the character category. The configuration promises both the category
// and the option; when the saved id has no option the first one stands in (logged), so the game
// keeps a character.
const Decor::OptionData* SelectedCharacter(DataManager* dm, const Decor::CategoryAsset* category) {
  // A missing manager, record or category all end in the same logged null, which callers must
  // handle.
  auto* decor = dm ? dm->GetData<Decor::DataDecor>() : nullptr;
  if (!decor || !category) {
    eng::Log::Error("GameSession: no decor record or character category");
    return nullptr;
  }
  int id = decor->GetSelectedItem(kCharacterCategory);
  if (const Decor::OptionData* o = category->GetOptionDataByID(id)) return o;
  eng::Log::Error("GameSession: no character option {}; using the first one", id);
  return category->GetOptionDataByIndex(0);
}

Decor::DecorAsset* DecorConfig(DataManager* dm) {
  return dm ? dm->GetAsset<Decor::DecorAsset>() : nullptr;
}

}  // namespace

void GameSession::Awake() { ServiceLocator::Global()->Register<GameSession>(this); }

void GameSession::Start() {
  UpdateAvatar();
  GenCharacter();
  // Has to follow GenCharacter, because it acts on the character held at that moment.
  SetActiveCharacter(false);
}

Character::MotionStateMachine* GameSession::CharacterMotion() const {
  eng::GameObject* c = MainCharacter();
  return c ? c->GetComponent<Character::MotionStateMachine>() : nullptr;
}

void GameSession::UpdateAvatar() {
  DataManager* dm = DataManager::Instance();
  Decor::DecorAsset* asset = DecorConfig(dm);
  auto* category = asset ? asset->GetCategoryAssetByIndex(kCharacterCategory) : nullptr;
  // With no option found, the previous Avatar stays.
  if (const Decor::OptionData* o = SelectedCharacter(dm, category)) Avatar = o->IconDefault;
}

void GameSession::GenCharacter() {
  DataManager* dm = ServiceLocator::Global()->Get<DataManager>();
  Decor::DecorAsset* asset = DecorConfig(dm);
  // Found by name here but by index 0 in UpdateAvatar; both must lead to the same category, or
  // avatar and character would not match.
  auto* category = asset ? asset->GetCategoryAssetByName(kCharacterCategoryName) : nullptr;
  const Decor::OptionData* option = SelectedCharacter(dm, category);
  // Checked before the old character is destroyed, so a bad configuration leaves the current one
  // in place.
  if (!option || !option->PrefabSkeleton) {
    eng::Log::Error("GameSession: the character option has no template; character kept");
    return;
  }
  if (eng::GameObject* old = _mainCharacter.get()) eng::Object::Destroy(old);
  eng::Transform* parent = _characterContainer ? _characterContainer->transform() : nullptr;
  eng::GameObject* character = eng::Instantiate(option->PrefabSkeleton.get(), parent);
  // Stored before the null check: if no copy was made, the reference becomes null instead of
  // pointing at the destroyed character.
  _mainCharacter = character;
  if (!character) return;
  eng::Transform* t = character->transform();
  // Clears any tween on the transform first, so that nothing competes with the pop-in for its
  // scale.
  eng::Tweens::Kill(t);
  t->set_localPosition({0, 0, 0});
  t->set_localScale({0, 0, 0});
  // OutBack overshoots the target, so the scale passes 1 briefly before settling there.
  eng::DOScale(t, 1.0f, kCharacterPopDuration).SetEase(eng::Ease::OutBack);
}

void GameSession::SetActiveCharacter(bool active) {
  if (eng::GameObject* c = _mainCharacter.get()) c->SetActive(active);
}

void GameSession::ClearSession() {
  // The food interfaces are not engine types, so the cast across to the component is what gives
  // access to the game object.
  if (auto* c = dynamic_cast<eng::Component*>(Pizza.get())) eng::Object::Destroy(c->gameObject());
}

void GameSession::ReleaseFoods() {
  // Generic because each slot refers to a different interface. The slot is cleared even when the
  // cast finds no component to destroy.
  auto release = [](auto& slot) {
    if (auto* c = dynamic_cast<eng::Component*>(slot.get())) eng::Object::Destroy(c->gameObject());
    slot = nullptr;
  };
  release(Pizza);
  release(BubbleTeaCup);
  release(Burger);
  release(Jelly);
  release(Dalgona);
}
