#pragma once
#include <string>

#include "engine/core/engine.h"

// Base of scene singletons reached through Instance(). T is the subclass itself. Initiate runs
// once per instance: from the creation hook, or from Instance() for one found before its hook.
template <typename T>
class MonoSingleton : public eng::Component {
 public:
  static T* Instance() {
    if (T* t = m_Instance.get()) return t;
    auto& engine = eng::Engine::Current();
    m_Instance = engine.FindObjectOfType<T>();
    if (!m_Instance) {
      std::string name(eng::TypeNameOf<T>());
      eng::Log::Warning("No instance of {}, a temporary one is created.", name);
      eng::GameObject* go = eng::GameObject::Create("Temp Instance of " + name);
      m_Instance = go->AddComponent<T>();
      if (!m_Instance) eng::Log::Error("Problem during the creation of {}", name);
    }
    T* t = m_Instance.get();
    if (t) t->InitiateOnce();
    return t;
  }
  static bool HasInstance() { return static_cast<bool>(m_Instance); }

  virtual void Initiate() {}
  void Awake() override {
    m_Instance = static_cast<T*>(this);
    InitiateOnce();
  }
  void OnApplicationQuit() override { m_Instance = nullptr; }

 protected:
  static inline eng::Ref<T> m_Instance;

 private:
  void InitiateOnce() {
    if (initiated_) return;
    initiated_ = true;
    Initiate();
  }
  bool initiated_ = false;
};
