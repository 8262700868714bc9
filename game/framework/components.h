#pragma once
#include "engine/async/routine.h"
#include "engine/core/signal.h"
#include "engine/ui/widgets.h"
#include "game/core/mono_singleton.h"

namespace Framework {

// Watches network reachability once per real second and reports changes.
class InternetChecker : public MonoSingleton<InternetChecker> {
  ENG_COMPONENT(InternetChecker, "Framework.InternetChecker")
 public:
  // Class-level: listeners stay across scenes until they leave.
  static inline eng::Signal<bool> OnStatusChanged;

  bool InternetStatus() const { return _internetStatus; }
  void Start() override;

 private:
  void SetInternetStatus(bool status);
  eng::Routine Watch();
  bool _internetStatus = false;
};

// Fires OnInvoke `_delay` seconds after every enable (real time when `_useRealtime`).
class AutoInvokeWithDelay : public eng::Component {
  ENG_COMPONENT(AutoInvokeWithDelay, "Framework.AutoInvokeWithDelay")
 public:
  eng::UIEvent<> OnInvoke;
  float _delay = 0;
  bool _useRealtime = false;

  void OnEnable() override;
  void DestroySelf();
};

// Scene marker singleton.
class Invoker : public MonoSingleton<Invoker> {
  ENG_COMPONENT(Invoker, "Framework.Invoker")
};

// Marker component.
class SelectionBase : public eng::Component {
  ENG_COMPONENT(SelectionBase, "Framework.SelectionBase")
 public:
  bool IsPassive() const override { return true; }
};

}  // namespace Framework
