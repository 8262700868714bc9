/*
 * Hands out copies of templates from instance pools and routes them back. The spawn overloads turn
 * a pool type into a template where needed and end in the private Spawn, which places the copy and
 * records its pool on its PoolElement. DespawnSelf later reads that record to choose between
 * returning the object and destroying it. SpawnDontDestroy draws on its own pool pointer, while
 * the other spawns and DespawnObject use the scene pool. LevelController spawns its levels through
 * the same manager but destroys them instead of returning them.
 */
#include "game/core/pool/pool_manager.h"

#include "engine/tween/tween.h"
#include "game/framework/framework_utility.h"

using eng::GameObject;
using eng::InstancePool;
using eng::Transform;
using eng::Vector3;

std::string PoolTypeName(PoolType type) {
  switch (type) {
    case PoolType::Piece:
      return "Piece";
    case PoolType::BubbleTeaItemUI:
      return "BubbleTeaItemUI";
    case PoolType::BurgerItemUI:
      return "BurgerItemUI";
    case PoolType::QuestionItem:
      return "QuestionItem";
    case PoolType::AnswerMask:
      return "AnswerMask";
    case PoolType::Coin:
      return "Coin";
    case PoolType::CategoryItem:
      return "CategoryItem";
    case PoolType::OptionItem:
      return "OptionItem";
    case PoolType::ItemGift:
      return "ItemGift";
    case PoolType::LanguageItem:
      return "LanguageItem";
    case PoolType::JellyItemUI:
      return "JellyItemUI";
    case PoolType::DalgonaItemUI:
      return "DalgonaItemUI";
    case PoolType::Block:
      return "Block";
    case PoolType::MoneyBlock:
      return "MoneyBlock";
    case PoolType::GoldCollect:
      return "GoldCollect";
    case PoolType::FireWork:
      return "FireWork";
    case PoolType::CutWoodFx:
      return "CutWoodFx";
    case PoolType::SortWoodFx:
      return "SortWoodFx";
  }
  // Reached by an id cast from a number outside the enum, so 12 gives "12". Without a default
  // label, a compiler can warn about a new member that has no case.
  return std::to_string(static_cast<int>(type));
}

Transform* PoolAsset::GetPoolElement(PoolType type) const {
  // The first matching row ends the search even when its prefab is null; a later row of the same
  // type is not tried.
  for (const PoolData& d : poolDataList)
    if (d.poolType == type) return d.prefab.get();
  return nullptr;
}

// PoolElement

void PoolElement::SetPosition(Vector3 position) { transform()->set_position(position); }
void PoolElement::SetRotation(Vector3 eulerAngles) { transform()->set_eulerAngles(eulerAngles); }
void PoolElement::SetScale(Vector3 scale) { transform()->set_localScale(scale); }
void PoolElement::SetEulerAngles(Vector3 eulerAngles) { transform()->set_eulerAngles(eulerAngles); }

void PoolElement::DespawnSelf() {
  // A std::exception from either branch is logged and goes no further, so OnDespawned below still
  // runs.
  try {
    if (pool)
      PoolManager::Instance()->DespawnObject(transform());
    else
      eng::Object::Destroy(gameObject());
  } catch (const std::exception& e) {
    FrameWorkUtility::Log(e);
  }
  // Elements returned through their pool have already heard this once; overrides tolerate it.
  OnDespawned();
}

// Asks the recorded pool itself instead of going through PoolManager, so it also serves elements
// that came from a pool other than the scene pool.
void PoolElement::DespawnSelfAtEndOfFrame() {
  if (pool && pool->IsSpawned(gameObject()))
    pool->DespawnAtEndOfFrame(gameObject());
  else
    eng::Object::Destroy(gameObject());
}

void PoolElement::DespawnSelf(float delay) {
  if (delay <= 0) {
    DespawnSelf();
    return;
  }
  // The target ties the pending call to this component, which lets Tweens::Kill(this) cancel it.
  eng::Tweens::DelayedCall(
      delay, [this] { DespawnSelf(); }, true)
      .SetTarget(this);
}

// PoolManager

void PoolManager::Initiate() {
  // Fills only null pointers, so pools assigned before this point are kept.
  if (!poolDestroy) poolDestroy = &InstancePool::Instance();
  if (!poolDontDestroy) poolDontDestroy = &InstancePool::Instance();
  eng::Engine::Current().DontDestroyOnLoad(gameObject());
}

// The fallback serves a call made while poolDestroy is still null.
InstancePool& PoolManager::ScenePool() {
  return poolDestroy ? *poolDestroy : InstancePool::Instance();
}

// Written on each successful spawn because DespawnSelf depends on it. A copy without a PoolElement
// is still returned, but carries no record of its pool.
Transform* PoolManager::AssignPool(Transform* instance, InstancePool* p) {
  if (instance)
    if (auto* element = instance->GetComponent<PoolElement>()) element->pool = p;
  return instance;
}

// Null eulerAngles means the template's own rotation. Its local angles are then written as world
// angles, which agree because the callers that pass null also pass no parent.
Transform* PoolManager::Spawn(InstancePool& p, const Transform* prefab, Vector3 position,
                              const Vector3* eulerAngles, Transform* parent) {
  if (!prefab) {
    eng::Log::Error("[error]Cant spawn, Missing prefab");
    return nullptr;
  }
  GameObject* go = p.Spawn(prefab->gameObject(), position, parent, true);
  if (!go) return nullptr;
  go->transform()->set_eulerAngles(eulerAngles ? *eulerAngles : prefab->localEulerAngles());
  // Recorded once p.Spawn has returned, so code running inside that call does not see the new
  // value of `pool` yet.
  return AssignPool(go->transform(), &p);
}

// The overloads taking a type stop when this returns null, so a missing row logs the type's name
// here and does not also raise the missing prefab error in Spawn.
Transform* PoolManager::PrefabOf(PoolType type) const {
  Transform* prefab = poolAsset.GetPoolElement(type);
  if (!prefab) eng::Log::Error("Missing Prefab of {}!!!", PoolTypeName(type));
  return prefab;
}

Transform* PoolManager::SpawnObject(const Transform* prefab, Vector3 position, Vector3 eulerAngles,
                                    Transform* parent) {
  return Spawn(ScenePool(), prefab, position, &eulerAngles, parent);
}

Transform* PoolManager::SpawnObject(PoolType type, Vector3 position, Vector3 eulerAngles,
                                    Transform* parent) {
  Transform* prefab = PrefabOf(type);
  return prefab ? SpawnObject(prefab, position, eulerAngles, parent) : nullptr;
}

Transform* PoolManager::SpawnObject(const Transform* prefab, Vector3 position,
                                    Vector3 eulerAngles) {
  return Spawn(ScenePool(), prefab, position, &eulerAngles, nullptr);
}

Transform* PoolManager::SpawnObject(const Transform* prefab) {
  // The null test only guards the read of localPosition. Spawn still receives the null template,
  // logs it and returns null.
  return Spawn(ScenePool(), prefab, prefab ? prefab->localPosition() : Vector3{}, nullptr, nullptr);
}

Transform* PoolManager::SpawnObject(PoolType type) {
  Transform* prefab = PrefabOf(type);
  return prefab ? SpawnObject(prefab) : nullptr;
}

PoolElement* PoolManager::SpawnPoolElement(PoolType type) {
  Transform* t = SpawnObject(type);
  // Null means either that nothing was spawned or that the copy has no PoolElement.
  return t ? t->GetComponent<PoolElement>() : nullptr;
}

PoolElement* PoolManager::SpawnPoolElement(PoolType type, Vector3 position, Vector3 eulerAngles,
                                           Transform* parent) {
  Transform* t = SpawnObject(type, position, eulerAngles, parent);
  return t ? t->GetComponent<PoolElement>() : nullptr;
}

Transform* PoolManager::SpawnDontDestroy(const Transform* prefab) {
  InstancePool& p = poolDontDestroy ? *poolDontDestroy : InstancePool::Instance();
  Transform* t = Spawn(p, prefab, prefab ? prefab->localPosition() : Vector3{}, nullptr, nullptr);
  // The choice of pool does not keep the copy across scenes, since both pointers may name the same
  // pool; this call does.
  if (t) eng::Engine::Current().DontDestroyOnLoad(t->gameObject());
  return t;
}

void PoolManager::DespawnObject(Transform* instance) {
  if (!instance) return;
  GameObject* go = instance->gameObject();
  if (ScenePool().IsSpawned(go))
    ScenePool().Despawn(go);
  else
    go->SetActive(false);
}

void PoolManager::DeSpawnAll() { ScenePool().DespawnAll(); }

// AutoDespawn, ColoredParticleSystem

void AutoDespawn::OnEnable() { DespawnSelf(timeLife); }

void ColoredParticleSystem::SetColor(eng::Color color) {
  for (auto& ps : splash_PSList)
    if (ps) ps->startColor = color;
}

// Levels

Level* LevelAsset::GetLevel(int levelIndex) const {
  // An empty list must leave here, as the modulo below would divide by zero.
  if (levelsList.empty()) return nullptr;
  int n = static_cast<int>(levelsList.size());
  // The second modulo brings negative remainders back into range. With 5 levels, level 6 gives
  // index 0, and level 0 gives -1, then 4, the last entry.
  return levelsList[static_cast<size_t>(((levelIndex - 1) % n + n) % n)].get();
}

void LevelController::OnLevelLoad(int levelId) {
  DestroyCurrentLevel();
  Level* templ = currentMapAsset ? currentMapAsset->GetLevel(levelId) : nullptr;
  // With no asset, an empty list or a dead entry, null goes on to Spawn, which logs it, and level
  // stays null.
  Transform* t = PoolManager::Instance()->SpawnObject(templ ? templ->transform() : nullptr,
                                                      Vector3{}, Vector3{}, transform());
  level = t ? t->GetComponent<Level>() : nullptr;
}

void LevelController::DestroyCurrentLevel() {
  // The reference is cleared straight after the request, so level does not keep naming an object
  // that is on its way out.
  if (Level* l = level.get()) eng::Object::Destroy(l->gameObject());
  level = nullptr;
}
