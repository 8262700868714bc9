/*
 * Runs the dalgona cutter, the candy piece and the cup that holds them, and loads the pictures of
 * the candy being eaten. While making, the cup keeps one current presser and remembers its id as
 * the printed shape. In eating mode that id selects the shape's pictures in CandyAsset, which the
 * cup passes to EdibleCup as phases and shows on the candy piece. Callbacks that may run later
 * hold a Ref and test it, since the object can be gone by then.
 */
#include "game/making/dalgona/dalgona_cup.h"

#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/tween/tween_ui.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/audio/vibration_manager.h"
#include "game/core/decor/config_file.h"
#include "game/framework/extensions.h"
#include "game/home/common/config_json.h"

using Framework::AudioHelper;
using Framework::SpriteRendererExtension;
using Framework::VibrationManager;

namespace Dalgona {

// ---- the presser ----

void Presser::OnEnable() {
  if (Jelly::BoxTrigger* trigger = _boxTrigger.get()) {
    eng::Ref<Presser> self = this;
    trigger->OnMouseDownAction = [self] {
      if (Presser* p = self.get()) p->OnPressed();
    };
  }
}

void Presser::OnDisable() {
  // Pairs with OnEnable, so a presser lying disabled in its pool does not react to its trigger.
  if (Jelly::BoxTrigger* trigger = _boxTrigger.get()) trigger->OnMouseDownAction = nullptr;
}

// Clears what the last use left on a pooled presser: FadeOut ends at alpha 0, the taps have
// lowered it and the smash is still switched on. Callers set height, scale and angle after this,
// or they are lost.
void Presser::OnInit(int id) {
  Id = id;
  SpriteRendererExtension::SetAlpha(_presserSr.get(), 1);
  for (eng::Transform* t : {transform(), _scaler.get()}) {
    if (!t) continue;
    t->set_localPosition({});
    t->set_localEulerAngles({});
    t->set_localScale(eng::Vector3::one());
  }
  EnableCollider(false);
  if (_fxSmash) _fxSmash->gameObject()->SetActive(false);
}

// Scale and angle go to the scaler, height to the root. The setters return the presser so that
// calls can be chained.
Presser* Presser::SetLocalScale(float value) {
  if (eng::Transform* s = _scaler.get()) s->set_localScale({value, value, value});
  return this;
}

Presser* Presser::SetLocalPositionY(int value) {
  eng::Vector3 p = transform()->localPosition();
  p.y = static_cast<float>(value);
  transform()->set_localPosition(p);
  return this;
}

Presser* Presser::SetEulerAngleZ(int angle) {
  if (eng::Transform* s = _scaler.get()) s->set_localEulerAngles({0, 0, static_cast<float>(angle)});
  return this;
}

void Presser::EnableCollider(bool enable) {
  if (eng::BoxCollider2D* c = _boxCollider.get()) c->set_enabled(enable);
}

void Presser::FadeOut() {
  eng::SpriteRenderer* sr = _presserSr.get();
  if (!sr) {
    // With no picture to fade there is no tween to wait for, so the presser goes back to its pool
    // at once.
    Hide();
    return;
  }
  eng::Ref<Presser> self = this;
  eng::DOFade(sr, 0, kFadeSeconds).OnComplete([self] {
    if (Presser* p = self.get()) p->Hide();
  });
}

void Presser::SetPresserSprite(const eng::Sprite* sprite) {
  if (eng::SpriteRenderer* sr = _presserSr.get()) sr->set_sprite(sprite);
}

void Presser::Hide() { DespawnSelf(); }

void Presser::OnPressed() {
  if (eng::ParticleSystem* fx = _fxSmash.get()) {
    fx->gameObject()->SetActive(true);
    fx->Play();
  }
  eng::Transform* t = transform();
  // Stops a move still running before the height is read, so two tweens never pull on the same
  // transform and the new one starts from where the presser stands.
  eng::Tweens::Kill(t);
  const float y = t->localPosition().y;
  if (y > kLandY) {
    eng::DOLocalMoveY(t, kLandY, (y - kLandY) / kSpeed).OnComplete([] {
      VibrationManager::Instance()->Haptic(VibrationManager::EHapticType::HeavyImpact);
      AudioHelper::PlaySound(ESound::frame_enter);
    });
    return;
  }
  eng::DOLocalMoveY(t, y - kPressStep, kPressStep / kSpeed);
}

// ---- the candy piece ----

void MoldDalgona::Awake() { _animator = GetComponent<Making::ItemAnimator>(); }

void MoldDalgona::SetDalgonaSprite(const eng::Sprite* sprite) {
  if (eng::SpriteRenderer* sr = _dalgonaSr.get()) sr->set_sprite(sprite);
}

// Only switches the piece off; unlike Presser::Hide it does not send it back to a pool.
void MoldDalgona::Hide() { gameObject()->SetActive(false); }

// ---- the eat phases ----

const CandyDataItem* CandyAsset::GetCandy(int index) const {
  for (const CandyDataItem& c : CandyList)
    if (c.Id == index) return &c;
  return nullptr;
}

// A shape without an entry still counts one step, so eating it can end. A loaded entry has at
// least one picture, because an empty list is refused.
int CandyAsset::GetMaxStep(int index) const {
  const CandyDataItem* c = GetCandy(index);
  return c ? static_cast<int>(c->Sprites.size()) : 1;
}

// Points into CandyList, so it is valid only while that list is unchanged.
const std::vector<const eng::Sprite*>* CandyAsset::GetEatPhaseSprites(int index) const {
  const CandyDataItem* c = GetCandy(index);
  return c ? &c->Sprites : nullptr;
}

std::shared_ptr<CandyAsset> CandyAsset::FromJsonText(std::string_view text,
                                                     std::string_view origin) {
  auto asset = std::make_shared<CandyAsset>();
  const bool read = Home::ParseConfig(text, origin, [&](const Home::ConfigFields& root) {
    // Every entry must carry a non-empty list of picture names. One bad entry throws and the whole
    // asset is dropped, including the entries already added.
    root.ForEach("CandyList", [&](const Home::ConfigFields& c) {
      CandyDataItem item;
      item.Id = c.Int("Id");
      const eng::ordered_json* sprites = c.json.contains("Sprites") ? &c.json["Sprites"] : nullptr;
      if (!sprites || !sprites->is_array() || sprites->empty())
        throw Home::ConfigError(c.path + ".Sprites is not a list of pictures");
      for (const auto& s : *sprites) {
        if (!s.is_string()) throw Home::ConfigError(c.path + ".Sprites holds a non-text");
        item.Sprites.push_back(eng::SpriteLibrary::Instance().Get(s.get<std::string>()));
      }
      asset->CandyList.push_back(std::move(item));
    });
  });
  return read ? asset : nullptr;
}

std::shared_ptr<CandyAsset> CandyAsset::LoadFile() {
  auto text = ConfigFile::Read(ConfigFile::Path(DalgonaAsset::kConfigFile));
  return text ? FromJsonText(*text, DalgonaAsset::kConfigFile) : nullptr;
}

}  // namespace Dalgona

// ---- the cup ----

DalgonaCup::DalgonaCup(const DalgonaCup& o)
    : EdibleCup(o),
      _presserHolder(o._presserHolder),
      _dalgonaHolder(o._dalgonaHolder),
      _bottleHolder(o._bottleHolder),
      _stirHolder(o._stirHolder),
      _candyAsset(o._candyAsset),
      _currentDalgona(o._currentDalgona) {}

void DalgonaCup::SetPresser(Dalgona::Presser* presser) {
  // Setting the same presser again must not hide it, as it would go back to the pool while still
  // in use.
  if (Dalgona::Presser* old = _currentPresser.get(); old && old != presser) old->Hide();
  _currentPresser = presser;
  // Null clears the presser but keeps the id, so the cup still knows which shape was printed after
  // the cutter is gone.
  if (presser) _presserId = presser->Id;
}

void DalgonaCup::CleanDalgona() {
  if (eng::Transform* plate = _plate.get()) eng::DOLocalMove(plate, {}, kCleanDuration);
}

DalgonaCup* DalgonaCup::Register(Character::MotionStateMachine* characterMotion,
                                 std::function<void()> onEatingCompleted) {
  RegisterEater(characterMotion, std::move(onEatingCompleted));
  return this;
}

// The step count and the pictures come from the same entry: four pictures give four phases.
// Without an asset or an entry the count is 1 and the list empty.
void DalgonaCup::InitDataEatingMode(int presserId, IBiteArbiter* manager) {
  _presserId = presserId;
  Dalgona::CandyAsset* candy = _candyAsset.get();
  const std::vector<const eng::Sprite*>* sprites =
      candy ? candy->GetEatPhaseSprites(presserId) : nullptr;
  if (!sprites)
    // A configuration error (no pictures for the shape): eaten in one bite, its picture kept.
    eng::Log::Error("DalgonaCup: no eat phases for shape {}; one bite", presserId);
  SetEatPhases(candy ? candy->GetMaxStep(presserId) : 1,
               sprites ? *sprites : std::vector<const eng::Sprite*>{}, manager);
}

// Also serves ClearFood, which passes -1. Without a candy piece nothing is shown.
void DalgonaCup::ShowEatPhase(int phase) {
  if (Dalgona::MoldDalgona* piece = _currentDalgona.get())
    piece->SetDalgonaSprite(PhaseSprite(phase));
}

// Needs the phases set by InitDataEatingMode, because phase 0 is looked up among them.
void DalgonaCup::Refresh() {
  if (_currentDalgona) ShowEatPhase(0);
  transform()->set_localPosition({});
  transform()->set_localScale({kEatingScale, kEatingScale, kEatingScale});
}
