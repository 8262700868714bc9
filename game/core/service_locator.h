/*
 * Declares a service registry, the locator component that searches a chain of registries, and the
 * bootstrappers that make a locator the global or the scene one. Register puts a service in the
 * locator's own ServiceManager. TryGet looks there first and then moves outwards through
 * TryGetNextInHierarchy until a registry has the service or the chain ends.
 */
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"

// Registry of services keyed by their full type name.
class ServiceManager {
 public:
  // T may be an interface; its implementation must be an Object (for liveness).
  template <typename T>
  ServiceManager& Register(T* service) {
    eng::Object* obj;
    // An interface unrelated to Object needs a run-time cast to reach the Object side of its
    // implementation, so it must be polymorphic. If the implementation is no Object, obj is null
    // and Find treats the entry as absent.
    if constexpr (std::is_base_of_v<eng::Object, T>)
      obj = service;
    else
      obj = dynamic_cast<eng::Object*>(service);
    return RegisterRaw(eng::TypeNameOf<T>(), obj, static_cast<void*>(service));
  }
  template <typename T>
  T* Get() const {
    T* s = nullptr;
    if (!TryGet<T>(s))
      throw std::invalid_argument("ServiceManager.Get: Service of type " +
                                  std::string(eng::TypeNameOf<T>()) + " not registered");
    return s;
  }
  template <typename T>
  bool TryGet(T*& out) const {
    void* p = Find(eng::TypeNameOf<T>());
    // Valid because the key is the name of T and the stored pointer was converted from that same
    // T*. A service registered as an interface is therefore found by that interface, not by its
    // class.
    out = static_cast<T*>(p);
    return p != nullptr;
  }
  template <typename T>
  ServiceManager& Unregister() {
    // Erased through the iterator because find accepts a string_view here, while erasing directly
    // by such a key needs C++23.
    if (auto it = services_.find(eng::TypeNameOf<T>()); it != services_.end()) services_.erase(it);
    return *this;
  }
  std::vector<eng::Object*> RegisteredServices() const;

 private:
  struct Entry {
    eng::Ref<eng::Object> object;  // liveness: a destroyed service reads as absent
    // Kept beside `object` because the T part of a service can lie at another address than its
    // Object part. A raw pointer cannot tell whether the service is alive, so `object` must be
    // tested first.
    void* typed = nullptr;
  };
  ServiceManager& RegisterRaw(std::string_view type, eng::Object* obj, void* typed);
  void* Find(std::string_view type) const;
  // Looked up by string_view without building a string.
  struct NameHash {
    using is_transparent = void;
    // Stored std::string keys are hashed through this same function, so a key and a string_view
    // with equal text land in the same bucket.
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> services_;
};

class ServiceLocator : public eng::Component {
  ENG_COMPONENT(ServiceLocator, "ServiceLocator")
 public:
  static constexpr const char* k_globalServiceLocatorName = "ServiceLocator [Global]";
  static constexpr const char* k_sceneServiceLocatorName = "ServiceLocator [Scene]";

  static ServiceLocator* Global();
  static ServiceLocator* ForSceneOf(const eng::Component* mb);
  static ServiceLocator* For(const eng::Component* mb);
  static void ResetStatics();

  template <typename T>
  ServiceLocator* Register(T* service) {
    // Removing the old entry first makes this a replacement; ServiceManager::Register alone would
    // keep a live service and log an error.
    services_.Unregister<T>();
    services_.Register<T>(service);
    return this;
  }
  template <typename T>
  ServiceLocator* Unregister() {
    services_.Unregister<T>();
    return this;
  }
  // The service of T here or further up the chain; raises std::invalid_argument when none.
  template <typename T>
  T* Get() {
    T* s = nullptr;
    if (TryGet<T>(s)) return s;
    throw std::invalid_argument("Could not resolve type '" + std::string(eng::TypeNameOf<T>()) +
                                "'.");
  }
  // Runs the same search as the other Get but returns this locator, so several lookups can be
  // chained.
  template <typename T>
  ServiceLocator* Get(T*& service) {
    if (!TryGet<T>(service))
      throw std::invalid_argument("ServiceLocator.Get: Service of type " +
                                  std::string(eng::TypeNameOf<T>()) + " not registered");
    return this;
  }
  template <typename T>
  bool TryGet(T*& service) {
    // Each round asks the current locator for its successor. Starting on a child object, the walk
    // can pass a parent's locator, the scene's and the global one, and the first live service
    // wins, so an inner registration hides an outer one.
    for (ServiceLocator* l = this; l;) {
      if (l->services_.TryGet<T>(service)) return true;
      ServiceLocator* next = nullptr;
      if (!l->TryGetNextInHierarchy(next)) break;
      l = next;
    }
    service = nullptr;
    return false;
  }
  // Looks in this locator's own registry only, so unlike TryGet it never creates or bootstraps
  // another locator.
  template <typename T>
  bool TryGetService(T*& service) const {
    return services_.TryGet<T>(service);
  }
  bool TryGetNextInHierarchy(ServiceLocator*& next);
  void ConfigureAsGlobal(bool dontDestroyOnLoad);
  void ConfigureForScene();
  void OnDestroy() override;

 private:
  ServiceManager services_;
};

// Configures the locator on its own object once, when created or when first asked.
class Bootstrapper : public eng::Component {
 public:
  static constexpr std::string_view kTypeName = "Bootstrapper";
  std::string_view TypeName() const override { return kTypeName; }
  ServiceLocator* Container();
  void BootstrapOnDemand();
  void Awake() override { BootstrapOnDemand(); }

 protected:
  // Called at most once per instance, through BootstrapOnDemand. The implementations dereference
  // Container(), so a ServiceLocator must already be on the same object.
  virtual void Bootstrap() = 0;

 private:
  eng::Ref<ServiceLocator> container_;
  bool hasBeenBootstrapped_ = false;
};

class ServiceLocatorGlobal : public Bootstrapper {
  ENG_COMPONENT(ServiceLocatorGlobal, "ServiceLocatorGlobal")
 public:
  // Read only when Bootstrap runs, so a later change has no effect.
  bool _dontDestroyOnLoad = true;

 protected:
  void Bootstrap() override { Container()->ConfigureAsGlobal(_dontDestroyOnLoad); }
};

// ForSceneOf finds an unconfigured one only on a root object of the scene, and only under this
// exact type name.
class ServiceLocatorScene : public Bootstrapper {
  ENG_COMPONENT(ServiceLocatorScene, "ServiceLocatorScene")
 protected:
  void Bootstrap() override { Container()->ConfigureForScene(); }
};

// Keeps its object alive across scene changes.
class DDOL : public eng::Component {
  ENG_COMPONENT(DDOL, "DDOL")
 public:
  void Awake() override { eng::Engine::Current().DontDestroyOnLoad(gameObject()); }
};

struct GameObjectExtensions {
  // The object when it is live, none when it is none or destroyed.
  template <typename T>
  static T* OrNull(const eng::Ref<T>& obj) {
    return obj.get();
  }
};
