/*
 * Delivers events to the listeners registered under their ID, through one shared bus object that
 * is created on first use. Registration adds a callback to the event's signal, and posting emits
 * on that signal. The extension functions go through Instance(), so even a post creates the bus
 * when there is none. Awake and OnDestroy keep the shared reference pointing at a single live bus.
 */
#include "game/framework/utilities/event_dispatcher.h"

EventDispatcher* EventDispatcher::Instance() {
  // An instance already marked for destruction is passed over, so new listeners do not join a bus
  // about to vanish.
  if (EventDispatcher* d = s_instance.get(); d && !d->IsDestroyPending()) return d;
  eng::GameObject* go = eng::GameObject::Create("Singleton - EventDispatcher");
  EventDispatcher* d = go->AddComponent<EventDispatcher>();
  s_instance = d;  // also when creation hooks wait for a scene being built
  return d;
}

void EventDispatcher::Awake() {
  // A second bus destroys its whole game object and leaves the live one registered. One that is
  // pending destruction does not count as live and is replaced.
  if (EventDispatcher* live = s_instance.get(); live && live != this && !live->IsDestroyPending()) {
    eng::Object::Destroy(gameObject());
    return;
  }
  s_instance = this;
}

void EventDispatcher::OnDestroy() {
  // A duplicate or replaced bus must not clear the reference, which by then belongs to another
  // instance.
  if (s_instance.get() != this) return;
  ClearAllListener();
  s_instance = nullptr;
}

eng::Connection EventDispatcher::RegisterListener(EventID eventID, Callback callback,
                                                  const eng::Object* owner) {
  // Creates the event's entry on its first registration.
  auto& chain = _listeners[eventID];
  return owner ? chain.Connect(owner, std::move(callback)) : chain.Connect(std::move(callback));
}

void EventDispatcher::RemoveListener(EventID eventID, eng::Connection callback) {
  if (_listeners.count(eventID)) callback.Disconnect();
}

void EventDispatcher::PostEvent(EventID eventID, const std::any& param) {
  auto it = _listeners.find(eventID);
  if (it == _listeners.end()) return;
  // Entries emptied by disconnects or destroyed owners are removed here, at the next post, not
  // when the last listener leaves.
  if (it->second.listener_count() == 0) {
    _listeners.erase(it);
    return;
  }
  // A copy: a listener may clear the bus or destroy it while the event is out.
  auto chain = it->second;
  chain.Emit(param);
}

void EventDispatcher::ClearAllListener() {
  for (auto& [id, chain] : _listeners) chain.DisconnectAll();
  _listeners.clear();
}

eng::Connection EventDispatcherExtension::RegisterListener(const eng::Component* listener,
                                                           EventID eventID,
                                                           EventDispatcher::Callback callback) {
  return EventDispatcher::Instance()->RegisterListener(eventID, std::move(callback), listener);
}

void EventDispatcherExtension::PostEvent(const eng::Component*, EventID eventID,
                                         const std::any& param) {
  EventDispatcher::Instance()->PostEvent(eventID, param);
}

// Listeners receive an empty std::any, so a value or reference std::any_cast on it throws
// std::bad_any_cast.
void EventDispatcherExtension::PostEvent(const eng::Component*, EventID eventID) {
  EventDispatcher::Instance()->PostEvent(eventID);
}
