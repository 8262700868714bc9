/*
 * Decides which locator serves a component and stores services by type name. For takes the nearest
 * locator among the component's object and its parents, then the scene's, then the global one.
 * Scene and global locators are bootstrapped during a lookup if their Awake has not run yet.
 * ConfigureAsGlobal and ConfigureForScene fill the shared g_global and g_sceneContainers, which
 * OnDestroy and ResetStatics clear.
 */
#include "game/core/service_locator.h"

#include <map>

namespace {
eng::Ref<ServiceLocator> g_global;
std::map<int, eng::Ref<ServiceLocator>> g_sceneContainers;  // by scene handle
std::vector<eng::GameObject*> g_scratch;
// This runs on every lookup that misses in a scene's locator, so it avoids dynamic_cast:
// ServiceLocatorScene has no subclasses, and its name is one constant.
ServiceLocatorScene* SceneBootstrapperOn(eng::GameObject* go) {
  for (auto& c : go->components()) {
    std::string_view n = c->TypeName();
    // Equal data pointers settle the match without comparing characters; the text comparison still
    // finds a name stored at another address.
    if (n.data() == ServiceLocatorScene::kTypeName.data() || n == ServiceLocatorScene::kTypeName)
      return c->IsDestroyPending() ? nullptr : static_cast<ServiceLocatorScene*>(c.get());
  }
  return nullptr;
}

}  // namespace

std::vector<eng::Object*> ServiceManager::RegisteredServices() const {
  std::vector<eng::Object*> out;
  for (auto& [k, e] : services_)
    if (e.object) out.push_back(e.object.get());
  return out;
}

ServiceManager& ServiceManager::RegisterRaw(std::string_view type, eng::Object* obj, void* typed) {
  auto it = services_.find(type);
  // Only a live service blocks the name. An entry whose object has been destroyed is overwritten
  // below.
  if (it != services_.end() && it->second.object) {
    eng::Log::Error("ServiceManager.Register: Service of type {} already registered", type);
    return *this;
  }
  services_.insert_or_assign(std::string(type), Entry{eng::Ref<eng::Object>(obj), typed});
  return *this;
}

void* ServiceManager::Find(std::string_view type) const {
  auto it = services_.find(type);
  if (it == services_.end() || !it->second.object) return nullptr;
  return it->second.typed;
}

void ServiceLocator::ResetStatics() {
  g_global = nullptr;
  g_sceneContainers.clear();
  g_scratch.clear();
}

ServiceLocator* ServiceLocator::Global() {
  if (auto* g = g_global.get()) return g;
  auto& engine = eng::Engine::Current();
  ServiceLocatorGlobal* boot = engine.FindObjectOfType<ServiceLocatorGlobal>();
  if (!boot) {
    eng::GameObject* go = eng::GameObject::Create(k_globalServiceLocatorName);
    // The locator goes on first: adding the bootstrapper may run its Awake, and Bootstrap
    // dereferences the locator found on the same object.
    go->AddComponent<ServiceLocator>();
    boot = go->AddComponent<ServiceLocatorGlobal>();
  }
  // Covers a bootstrapper found before its Awake; for one that has already run, the flag makes
  // this do nothing.
  boot->BootstrapOnDemand();
  return g_global.get();
}

ServiceLocator* ServiceLocator::ForSceneOf(const eng::Component* mb) {
  eng::Scene* scene = mb->gameObject()->scene();
  if (scene) {
    auto it = g_sceneContainers.find(scene->handle());
    // A locator asking for its scene's locator must not be given itself, or the loop in
    // ServiceLocator::TryGet would never end. The root search below skips mb for the same reason.
    if (it != g_sceneContainers.end() && it->second && it->second.get() != mb)
      return it->second.get();
    g_scratch = scene->GetRootGameObjects();  // reuses its storage
    for (eng::GameObject* root : g_scratch) {
      auto* boot = SceneBootstrapperOn(root);
      if (!boot || boot->Container() == mb) continue;
      boot->BootstrapOnDemand();
      return boot->Container();
    }
  }
  return Global();
}

ServiceLocator* ServiceLocator::For(const eng::Component* mb) {
  if (auto* l = mb->gameObject()->GetComponentInParent<ServiceLocator>()) return l;
  return ForSceneOf(mb);
}

bool ServiceLocator::TryGetNextInHierarchy(ServiceLocator*& next) {
  next = nullptr;
  if (this == g_global.get()) return false;
  // The search starts at the parent because starting on this object would find this locator again.
  if (eng::Transform* p = transform()->parent())
    next = p->gameObject()->GetComponentInParent<ServiceLocator>();
  if (!next) next = ForSceneOf(this);
  return next != nullptr;
}

void ServiceLocator::ConfigureAsGlobal(bool dontDestroyOnLoad) {
  if (g_global.get() == this) {
    eng::Log::Warning("ServiceLocator.ConfigureAsGlobal: Already configured as global");
    return;
  }
  if (g_global) {
    eng::Log::Error(
        "ServiceLocator.ConfigureAsGlobal: Another ServiceLocator is already configured as global");
    return;
  }
  g_global = this;
  if (dontDestroyOnLoad) eng::Engine::Current().DontDestroyOnLoad(gameObject());
}

void ServiceLocator::ConfigureForScene() {
  eng::Scene* scene = gameObject()->scene();
  int key = scene ? scene->handle() : 0;
  auto it = g_sceneContainers.find(key);
  if (it != g_sceneContainers.end() && it->second) {
    eng::Log::Error(
        "ServiceLocator.ConfigureForScene: Another ServiceLocator is already configured for this "
        "scene");
    return;
  }
  g_sceneContainers[key] = this;
}

void ServiceLocator::OnDestroy() {
  if (g_global.get() == this) {
    g_global = nullptr;
    return;
  }
  // Searches by value instead of by scene handle, so the entry is found even if the object has
  // changed scene since it was registered.
  std::erase_if(g_sceneContainers, [&](auto& kv) { return kv.second.get() == this; });
}

ServiceLocator* Bootstrapper::Container() {
  if (!container_) container_ = GetComponent<ServiceLocator>();
  return container_.get();
}

void Bootstrapper::BootstrapOnDemand() {
  if (hasBeenBootstrapped_) return;
  // Set before Bootstrap runs, so a nested request during it returns at once instead of
  // configuring twice.
  hasBeenBootstrapped_ = true;
  Bootstrap();
}
