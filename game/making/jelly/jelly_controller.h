/*
 * Binds the making frame's controller to the jelly types, exposing the frame's keys under this
 * class and its Food() as JellyCup().
 */
#pragma once
#include "game/home/order/catalogue.h"
#include "game/making/frame/controller.h"
#include "game/making/jelly/jelly_cup.h"
#include "game/making/jelly/step_base.h"

// The jelly game's scene controller and step machine (the making frame's).
class JellyController : public Making::ControllerT<JellyGame> {
  ENG_COMPONENT(JellyController, "JellyController")
 public:
  static constexpr const char* kIsTutorialKey = Making::kIsTutorialKey;
  static constexpr const char* kCompletedPlacement = Making::kCompletedPlacement;

  ::JellyCup* JellyCup() const { return Food(); }
};

// Includers use the instantiation in jelly_frame.cpp instead of generating their own.
extern template class Making::ControllerT<JellyGame>;
