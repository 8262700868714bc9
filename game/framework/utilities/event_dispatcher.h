#pragma once
#include <any>
#include <functional>
#include <map>

#include "engine/core/engine.h"
#include "engine/core/signal.h"

enum class EventID { None = 0, RefeshTopping = 1 };

// Scene-wide event bus keyed by EventID. Listeners take one argument of any type; the token a
// registration returns is what RemoveListener takes.
class EventDispatcher : public eng::Component {
  ENG_COMPONENT(EventDispatcher, "EventDispatcher")
 public:
  using Callback = std::function<void(const std::any&)>;

  EventDispatcher() = default;
  EventDispatcher(const EventDispatcher& o) : eng::Component(o) {}  // listeners stay behind

  // The live instance, or a new "Singleton - EventDispatcher" object carrying one.
  static EventDispatcher* Instance();
  static bool HasInstance() { return static_cast<bool>(s_instance); }

  // With an owner, the listener leaves by itself when the owner is destroyed.
  eng::Connection RegisterListener(EventID eventID, Callback callback,
                                   const eng::Object* owner = nullptr);
  void RemoveListener(EventID eventID, eng::Connection callback);
  // Calls the event's listeners; an event whose listeners have all left loses its entry.
  void PostEvent(EventID eventID, const std::any& param = {});
  void ClearAllListener();
  bool HasEntry(EventID eventID) const { return _listeners.count(eventID) > 0; }

  bool IsPassive() const override { return true; }
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline eng::Ref<EventDispatcher> s_instance;
  std::map<EventID, eng::Signal<const std::any&>> _listeners;
};

// The bus reached from any component.
struct EventDispatcherExtension {
  // The listener is dropped once `listener` is destroyed.
  static eng::Connection RegisterListener(const eng::Component* listener, EventID eventID,
                                          EventDispatcher::Callback callback);
  static void PostEvent(const eng::Component* listener, EventID eventID, const std::any& param);
  static void PostEvent(const eng::Component* sender, EventID eventID);
};
