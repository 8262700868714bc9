/*
 * Applies the player's decor choices to the home scene. At start the controller gathers the active
 * changers and sends each category its saved option; later selections arrive through OptionPanel's
 * signal and take the same path. OnOptionSelected finds the changer whose class name equals the
 * category's name, and that changer alters its part of the world, using FindOption where it needs
 * the option's data. The saved choices are only read here, not written.
 */
#include "game/home/decor/decor_controller.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_shortcuts.h"
#include "game/core/character/motion_state_machine.h"
#include "game/core/config/game_config.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/core/service_locator.h"
#include "game/core/session/game_session.h"
#include "game/home/common/home_world.h"
#include "game/home/decor/option_panel.h"
#include "game/home/profile/profile_manager.h"
#include "game/home/profile/profile_panel.h"

using namespace eng;
using Games::Common::EUnlockType;

namespace Decor {

namespace {

// Drops the namespace: "Decor.PetChanger" gives "PetChanger", and a name without a dot stays
// whole. A category's Name has to equal this short form for its changer to be found.
std::string_view ShortName(std::string_view fullName) {
  const size_t dot = fullName.rfind('.');
  return dot == std::string_view::npos ? fullName : fullName.substr(dot + 1);
}

}  // namespace

// Gives null for an unknown category or ID as well as for absent configuration, so callers test
// the result.
const OptionData* FindOption(int categoryIndex, int optionID) {
  DecorAsset* asset = DataManager::Instance()->GetAsset<DecorAsset>();
  CategoryAsset* category = asset ? asset->GetCategoryAssetByIndex(categoryIndex) : nullptr;
  return category ? category->GetOptionDataByID(optionID) : nullptr;
}

// ---- DecorController ----

void DecorController::Awake() {
  // Each home visit's instance replaces the previous one.
  ServiceLocator::Global()->Register<DecorController>(this);
  Input::Get().multiTouchEnabled = false;
  DataManager* dm = DataManager::Instance();
  _decorAsset = dm->GetAsset<DecorAsset>();
  _dataDecor = dm->GetData<DataDecor>();
}

void DecorController::OnEnable() {
  _optionSelected = OptionPanel::OnOptionSelected.Connect(
      this, [this](int category, int option) { OnOptionSelected(category, option); });
}

void DecorController::OnDisable() { _optionSelected.Disconnect(); }

void DecorController::Start() {
  GameSession* session = ServiceLocator::Global()->Get<GameSession>();
  _gameSession = session;
  session->SetActiveCharacter(true);
  session->SetActiveBackground(true);
  _characterMotion = session->CharacterMotion();
  if (_characterMotion) _characterMotion->ChangeState(_characterMotion->IdleState, true);

  // Collected once, as raw pointers the controller does not own: a changer inactive at this moment
  // gets no selections later, and those listed have to stay alive while selections can arrive.
  _itemChangers.clear();
  for (IItemChanger* changer : Engine::Current().FindObjectsOfType<IItemChanger>())
    if (auto* c = dynamic_cast<Component*>(changer); c && c->isActiveAndEnabled())
      _itemChangers.push_back(changer);

  const int count = _decorAsset ? _decorAsset->GetCategoryAssetCount() : 0;
  for (int i = 0; i < count; ++i) OnOptionSelected(i, _dataDecor->GetSelectedItem(i));
}

void DecorController::OnDestroy() {
  // The home scene is being left: nothing of it may keep animating.
  Tweens::KillAll();
}

void DecorController::OnOptionSelected(int categoryIndex, int optionID) {
  CategoryAsset* category =
      _decorAsset ? _decorAsset->GetCategoryAssetByIndex(categoryIndex) : nullptr;
  if (!category) return;
  // The first changer with the matching name gets the option and the search ends; a category
  // without one changes nothing in the world.
  for (IItemChanger* changer : _itemChangers) {
    auto* c = dynamic_cast<Component*>(changer);
    if (c && ShortName(c->TypeName()) == category->Name) {
      changer->ChangeItem(categoryIndex, optionID);
      break;
    }
  }
  // Category 0 also supplies the profile avatar. An unknown option passes a null icon, and without
  // a profile manager the step is skipped.
  if (categoryIndex != 0) return;
  const OptionData* option = category->GetOptionDataByID(optionID);
  Profile::ProfileManager* profile = nullptr;
  if (ServiceLocator::Global()->TryGet(profile))
    profile->SetAvatar(optionID, option ? option->Icon : nullptr);
}

// True when at least one option is sold for coins, not yet owned and affordable now. The price may
// equal the balance: with 300 coins an option at 300 counts, one at 301 does not.
bool DecorController::CanAnyBuyOption(int categoryIndex) const {
  CategoryAsset* category =
      _decorAsset ? _decorAsset->GetCategoryAssetByIndex(categoryIndex) : nullptr;
  if (!category || !_dataDecor) return false;
  const int coins = DataManager::Instance()->GetData<DataUser>()->GetMoney();
  for (const OptionData& o : category->OptionDatas)
    if (o.UnlockType == EUnlockType::Coin && !_dataDecor->HasUnlockedItem(categoryIndex, o.ID) &&
        o.Price <= coins)
      return true;
  return false;
}

// ---- changers ----

void CharacterChanger::ChangeItem(int /*categoryIndex*/, int optionID) {
  // _currentId starts at 0, so a saved option 0 causes no rebuild at start. The pet and accessory
  // changers start at -1 and therefore do apply option 0.
  if (optionID == _currentId) return;
  _currentId = optionID;
  ServiceLocator::Global()->Get<GameSession>()->GenCharacter();
  if (auto* panel = Engine::Current().FindObjectOfType<ProfilePanel>()) panel->UpdateAvatar();
}

SkeletonAnimation* OutfitChanger::Skeleton() {
  // A rebuilt character is a new object: take its skeleton again.
  GameSession* session = nullptr;
  if (ServiceLocator::Global()->TryGet(session))
    if (GameObject* character = session->MainCharacter();
        character && (!_skeletonAnimation || _skeletonAnimation->gameObject() != character))
      if (auto* skeleton = character->GetComponent<SkeletonAnimation>())
        _skeletonAnimation = skeleton;
  return _skeletonAnimation.get();
}

// For a skin named "girl/red" this gives "girl". ChangeItem puts that folder before the new
// option's SkinName, so the outfit stays within the current character's skins.
std::string OutfitChanger::GetCurrentSkinFolder() const {
  if (!_skeletonAnimation) return {};
  const std::string skin = _skeletonAnimation->skinName();
  const size_t slash = skin.find('/');
  return slash == std::string::npos ? std::string() : skin.substr(0, slash);
}

void OutfitChanger::ChangeItem(int categoryIndex, int optionID) {
  const OptionData* option = FindOption(categoryIndex, optionID);
  // Skeleton() has to run before the folder is read, because it moves _skeletonAnimation to a
  // rebuilt character. A repeated ID is not skipped, so a new character can be given the same
  // outfit.
  if (!option || !Skeleton()) return;
  _skeletonAnimation->SetSkin(GetCurrentSkinFolder() + "/" + option->SkinName);
  // The next update poses the figure from the current state again.
  _skeletonAnimation->SetToSetupPose();
  _skeletonAnimation->SetSlotsToSetupPose();
}

// IDs 0 to 3 stand for themselves and the rest become 4: 2 gives 2, 7 gives 4.
int PetChanger::GetPetName(int optionID) {
  // Read as unsigned, so a negative ID also gives the last name.
  return static_cast<unsigned>(optionID) <= 3u ? optionID : 4;
}

void PetChanger::ChangeItem(int categoryIndex, int optionID) {
  if (optionID == _currentID) return;
  _currentID = optionID;
  const OptionData* option = FindOption(categoryIndex, optionID);
  if (!_petChanger || !option) return;
  _petChanger->SetAnimation(option->SkinName, true);
  _petChanger->SetPet(static_cast<Home::PetName>(GetPetName(optionID)));
}

void AccessoryChanger::ChangeItem(int categoryIndex, int optionID) {
  if (optionID == _currentID) return;
  _currentID = optionID;
  // Ends a pop-in still running, which would otherwise drive the scale alongside the new one. The
  // sprite changes further down in the same call, so it is the new picture that grows from
  // nothing.
  Tweens::Kill(transform());
  transform()->set_localScale(Vector3{0, 0, 0});
  DOScale(transform(), 1.0f, Games::GameConfig::DefaultDuration).SetEase(Ease::OutBack);
  const OptionData* option = FindOption(categoryIndex, optionID);
  if (option && _spriteRenderer) _spriteRenderer->set_sprite(option->ImageSprite);
}

void SpriteChanger::ChangeItem(int categoryIndex, int optionID) {
  const OptionData* option = FindOption(categoryIndex, optionID);
  if (option && _spriteRenderer) _spriteRenderer->set_sprite(option->ImageSprite);
}

void FullWidthSprite::Start() {
  auto* renderer = GetComponent<SpriteRenderer>();
  Camera* camera = Camera::main();
  if (!renderer || !renderer->sprite() || !camera) return;
  const Input& input = Input::Get();
  // The orthographic size is half the view's height: a size of 5 on a 1080 by 1920 screen gives 10
  // * 1080 / 1920 = 5.625 units of width.
  const float viewWidth = 2 * camera->orthographicSize * input.screenWidth / input.screenHeight;
  // Fitted from the sprite's own width, so a scale set in the scene does not throw it off.
  const float natural = renderer->sprite()->worldSize().x;
  const Vector3 scale = transform()->localScale();
  // The absolute value lets a mirrored sprite, with a negative x scale, be measured by its real
  // width.
  if (natural * std::abs(scale.x) >= viewWidth) return;  // never narrows
  // Only the width is fitted; y keeps the scene's scale, so the picture is stretched sideways and
  // not enlarged evenly.
  transform()->set_localScale(Vector3{Home::FullWidthScale(natural, viewWidth), scale.y, 1});
}

}  // namespace Decor
