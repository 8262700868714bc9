#pragma once
#include <string>
#include <string_view>

#include "engine/anim/skeleton.h"
#include "engine/core/game_object.h"
#include "engine/core/signal.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/widgets.h"
#include "game/core/ui/ui_manager.h"

namespace Home {

// The x scale that makes a sprite of `naturalWidth` world units at least `viewWidth` wide; 1 when
// it already is. The background and the full-width sprites fit with it from the sprite's own
// width, so whatever scale the scene gave them they end covering the view.
float FullWidthScale(float naturalWidth, float viewWidth);

enum class EntityName { Pet = 0, LuckyWheel = 1 };

// The value's name is part of the pet's animation names.
enum class PetName { chip = 0, dog = 1, reindeer = 2, squidgame_girl = 3, squidgame_solider = 4 };
std::string_view PetNameText(PetName pet);

// The collider the home's tap dispatch hits; reports its Name when pressed.
class BoxTrigger : public eng::Component {
  ENG_COMPONENT(BoxTrigger, "Home.BoxTrigger")

 public:
  EntityName Name = EntityName::Pet;
  eng::Signal<EntityName> OnPressed;
  eng::Ref<eng::BoxCollider2D> _box;

  void OnEnable() override;
  void OnMouseButtonDown() { OnPressed.Emit(Name); }
  void EnableBoxCollider(bool enable);
};

// The home's pet: pops in on a decor change, plays its touch animation when tapped (untappable
// until it ends) and idles after every animation.
class PetChanger : public eng::Component {
  ENG_COMPONENT(PetChanger, "Home.PetChanger")

 public:
  static constexpr int kTrack = 0;

  PetName _petName = PetName::chip;
  eng::Ref<BoxTrigger> _boxTrigger;
  eng::Ref<eng::SkeletonAnimation> _skeleton;

  void OnEnable() override;
  void OnDisable() override;

  void SetAnimation(const std::string& code, bool isLoop);
  void SetPet(PetName pet) { _petName = pet; }
  void OnPressed(EntityName name);
  void OnCompletedAnimation(eng::TrackEntry* entry);

 private:
  eng::Connection pressed_;
  eng::Connection completed_;
};

// A world object that acts as a button.
class WorldButton : public eng::Component {
  ENG_COMPONENT(WorldButton, "Home.WorldButton")

 public:
  eng::Ref<BoxTrigger> _boxTrigger;
  eng::UIEvent<> onClick;

  void OnEnable() override;
  void OnDisable() override { pressed_.Disconnect(); }
  void OnPressed(EntityName) { onClick.Invoke(); }

 private:
  eng::Connection pressed_;
};

class LuckyWheelButton : public eng::Component {
  ENG_COMPONENT(LuckyWheelButton, "Home.LuckyWheelButton")

 public:
  eng::Ref<eng::GameObject> _handTutorialGo;
  void SetActiveTutorial(bool active);
  bool IsPassive() const override { return true; }
};

// Shows the decor picture chosen at home for one category, each time it is enabled.
class DecorSpriteUpdater : public eng::Component {
 public:
  eng::Ref<eng::SpriteRenderer> _backgroundSr;
  void OnEnable() override { Refresh(); }
  void Refresh();

 protected:
  virtual std::string_view CategoryName() const = 0;
};

class BackgroundUpdater : public DecorSpriteUpdater {
  ENG_COMPONENT(BackgroundUpdater, "Home.BackgroundUpdater")

 protected:
  std::string_view CategoryName() const override { return "BackgroundChanger"; }
};

class TableUpdater : public DecorSpriteUpdater {
  ENG_COMPONENT(TableUpdater, "Home.TableUpdater")

 protected:
  std::string_view CategoryName() const override { return "TableChanger"; }
};

}  // namespace Home

namespace Games {

// Tints a skeleton.
class SkeletonColorChanger : public eng::Component {
  ENG_COMPONENT(SkeletonColorChanger, "Games.SkeletonColorChanger")

 public:
  static constexpr float kDelay = 0.1f;
  eng::Ref<eng::SkeletonAnimation> _meshRenderer;

  // Applied 0.1 s later.
  void ChangeColor(eng::Color color);
  // "#RRGGBB" or "#RRGGBBAA", at once; a text that does not parse gives clear black.
  void ChangeColor(const std::string& hexColor);
};

}  // namespace Games

class PopupLose : public PopupBase {
  ENG_COMPONENT(PopupLose, "PopupLose")
};

class PopupWin : public PopupBase {
  ENG_COMPONENT(PopupWin, "PopupWin")
};
