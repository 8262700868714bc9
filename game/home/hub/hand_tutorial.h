#pragma once
#include "engine/core/game_object.h"
#include "game/core/mono_singleton.h"

namespace Games {

// The home's hand pointer (the idle hint on Live); the singleton's object is moved onto the
// button it points at.
class HandTutorial : public MonoSingleton<HandTutorial> {
  ENG_COMPONENT(HandTutorial, "Games.HandTutorial")
 public:
  eng::Ref<eng::GameObject> _handTf;

  void SetActiveHand(bool active);
  bool IsHandShown() const { return _handTf && _handTf->activeInHierarchy(); }
};

}  // namespace Games

namespace Home {

// A hand object of the home layout; it has no behaviour.
class HomeTutorial : public eng::Component {
  ENG_COMPONENT(HomeTutorial, "Home.HomeTutorial")
 public:
  eng::Ref<eng::GameObject> _handGo;
  bool IsPassive() const override { return true; }
};

}  // namespace Home
