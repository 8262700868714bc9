#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/skeleton.h"
#include "engine/core/game_object.h"
#include "engine/core/signal.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/character/motion_state_machine.h"
#include "game/core/decor/decor_data.h"
#include "game/core/session/game_session.h"
#include "game/home/common/home_world.h"

namespace Decor {

// Shows one decor category in the world. Found by the controller through its class name.
class IItemChanger {
 public:
  virtual ~IItemChanger() = default;
  virtual void ChangeItem(int categoryIndex, int optionID) = 0;
};

// The option of a category from the configuration DataManager holds; null when none.
const OptionData* FindOption(int categoryIndex, int optionID);

// Home-scene service applying the saved decor choices at start and every new selection after.
class DecorController : public eng::Component {
  ENG_COMPONENT(DecorController, "Decor.DecorController")
 public:
  std::vector<IItemChanger*> _itemChangers;
  eng::Ref<Character::MotionStateMachine> _characterMotion;
  eng::Ref<GameSession> _gameSession;
  DecorAsset* _decorAsset = nullptr;
  eng::Ref<DataDecor> _dataDecor;

  Character::MotionStateMachine* CharacterMotion() const { return _characterMotion.get(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;

  void OnOptionSelected(int categoryIndex, int optionID);
  bool CanAnyBuyOption(int categoryIndex) const;

 private:
  eng::Connection _optionSelected;
};

// ---- world changers ----

class CharacterChanger : public eng::Component, public IItemChanger {
  ENG_COMPONENT(CharacterChanger, "Decor.CharacterChanger")
 public:
  int _currentId = 0;
  void ChangeItem(int categoryIndex, int optionID) override;
};

// Dresses the main character; after a rebuild of the character it takes the new one's skeleton.
class OutfitChanger : public eng::Component, public IItemChanger {
  ENG_COMPONENT(OutfitChanger, "Decor.OutfitChanger")
 public:
  eng::Ref<eng::SkeletonAnimation> _skeletonAnimation;
  void ChangeItem(int categoryIndex, int optionID) override;
  // The skeleton of the session's current character (or the one set, without a session).
  eng::SkeletonAnimation* Skeleton();
  // The part of the current skin name before its first "/"; empty when it has none.
  std::string GetCurrentSkinFolder() const;
};

class PetChanger : public eng::Component, public IItemChanger {
  ENG_COMPONENT(PetChanger, "Decor.PetChanger")
 public:
  eng::Ref<Home::PetChanger> _petChanger;
  int _currentID = -1;
  void ChangeItem(int categoryIndex, int optionID) override;
  static int GetPetName(int optionID);
};

class AccessoryChanger : public eng::Component, public IItemChanger {
  ENG_COMPONENT(AccessoryChanger, "Decor.AccessoryChanger")
 public:
  eng::Ref<eng::SpriteRenderer> _spriteRenderer;
  int _currentID = -1;
  void ChangeItem(int categoryIndex, int optionID) override;
};

// Shows the option's picture; the three differ only in the category they answer to.
class SpriteChanger : public eng::Component, public IItemChanger {
 public:
  eng::Ref<eng::SpriteRenderer> _spriteRenderer;
  void ChangeItem(int categoryIndex, int optionID) override;
};

class BackgroundChanger : public SpriteChanger {
  ENG_COMPONENT(BackgroundChanger, "Decor.BackgroundChanger")
};
class TableChanger : public SpriteChanger {
  ENG_COMPONENT(TableChanger, "Decor.TableChanger")
};
class DecorChanger : public SpriteChanger {
  ENG_COMPONENT(DecorChanger, "Decor.DecorChanger")
};

// Widens its sprite to the camera's view when it starts; never narrows it.
class FullWidthSprite : public eng::Component {
  ENG_COMPONENT(FullWidthSprite, "Decor.FullWidthSprite")
 public:
  void Start() override;
};

}  // namespace Decor
