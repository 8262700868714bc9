/*
 * Drops the drink's parts in and reacts when they land. Setup places a part under its holder and
 * resets what an earlier use from the pool left behind; contacts or timers then do the rest. Lid
 * and straw answer only to the cup's layer, a topping to whatever it touches first, and a bubble
 * takes no contacts, so its sound is timed from Setup. RemoveCollider later destroys the physics
 * and clears the references, which is why code that can run afterwards tests them.
 */
#include "game/cooking/bubbletea/cup_parts.h"

#include "engine/platform/random.h"
#include "engine/tween/tween_shortcuts.h"
#include "game/cooking/bubbletea/bubble_tea_cup.h"
#include "game/core/audio/audio_manager.h"
#include "uikit/wiring.h"

namespace BubbleTeaGame {

using Framework::AudioHelper;
using Framework::AudioManager;

// ---- ItemBase ----

void ItemBase::Awake() {
  GameScenes::CheckWired(TypeName(), {{"Rb", Rb}, {"ItemCollider", ItemCollider}});
}

bool ItemBase::IsCupLayer(const eng::Collision2D& c) {
  return c.layer == eng::LayerMask::NameToLayer("Cup");
}

void ItemBase::Setup(eng::Vector3 spawnPos) { transform()->set_localPosition(spawnPos); }

void ItemBase::SetActiveCollider(bool isActive) {
  // RemoveCollider clears both once the item sits still in the finished cup.
  if (eng::Rigidbody2D* rb = Rb.get()) {
    rb->set_bodyType(isActive ? eng::RigidbodyType2D::Dynamic : eng::RigidbodyType2D::Static);
    rb->set_simulated(isActive);
  }
  if (eng::Collider2D* c = ItemCollider.get()) c->set_enabled(isActive);
}

void ItemBase::RemoveCollider() {
  eng::Object::Destroy(Rb.get());
  eng::Object::Destroy(ItemCollider.get());
  Rb = nullptr;
  ItemCollider = nullptr;
}

// ---- Bubble ----

void Bubble::Setup(eng::Vector3 spawnPos) {
  ItemBase::Setup(spawnPos);
  // The integer range leaves out its upper end, so the tilt is -90 to 89 degrees.
  float tilt = static_cast<float>(eng::Random::Shared().Range(-90, 90));
  transform()->set_localEulerAngles({0, 0, tilt});
  // Must come before PlaySound, which stays silent while the flag is set; a reused bubble would
  // otherwise make no sound.
  _isDropped = false;
  PlaySound();
}

void Bubble::PlaySound() {
  if (_isDropped) return;
  // The random delay spreads out the sounds of bubbles dropped together.
  float delay = eng::Random::Shared().Range(0.8f, 1.0f);
  if (AudioManager* audio = AudioManager::Instance())
    audio->PlaySound(ESound::drop_straw, 1, delay);
  // Set when the sound is scheduled, not when it is heard, and also when there is no audio
  // manager.
  _isDropped = true;
}

void Bubble::Vibrating() {
  eng::Tweens::Kill(transform());
  eng::DOShakePosition(transform(), kShakeDuration, kShakeStrength, 10, 90);
}

// ---- Lid ----

void Lid::Awake() {
  ItemBase::Awake();
  // Read before the scale is zeroed, because Setup grows the lid back to this size.
  _initialScale = transform()->localScale();
  SetDefaultScale();
}

void Lid::SetDefaultScale() { transform()->set_localScale(eng::Vector3::zero()); }

// The lid's body and collider are cleared by RemoveCollider once it sits on the finished cup.
void Lid::OnDespawned() {
  ItemBase::OnDespawned();
  SetDefaultScale();
  // No shape can be built at scale 0: the colliders wait until the lid has grown in again.
  if (ItemCollider) ItemCollider->set_enabled(false);
  if (_secondCollider) _secondCollider->set_enabled(false);
}

void Lid::Setup(eng::Vector3 spawnPos) {
  ItemBase::Setup(spawnPos);
  // Static while it grows, so the lid hangs at its spawn point for 0.36 s and falls only once its
  // colliders are on.
  if (Rb) Rb->set_bodyType(eng::RigidbodyType2D::Static);
  eng::Tweens::Kill(transform());
  eng::DOScale(transform(), _initialScale, kGrowDuration)
      .SetEase(eng::Ease::OutBack)
      .OnComplete([self = eng::Ref<Lid>(this)] {
        // The lid may be destroyed or lose its physics while growing, so each reference is tested
        // again here.
        if (!self) return;
        if (self->ItemCollider) self->ItemCollider->set_enabled(true);
        if (self->_secondCollider) self->_secondCollider->set_enabled(true);
        if (self->Rb) self->Rb->set_bodyType(eng::RigidbodyType2D::Dynamic);
      });
}

void Lid::OnCollisionEnter2D(const eng::Collision2D& collision) {
  if (!IsCupLayer(collision)) return;
  AudioHelper::PlaySound(ESound::drop_lid);
  if (Rb) Rb->set_bodyType(eng::RigidbodyType2D::Static);
  if (ItemCollider) ItemCollider->set_enabled(false);
  // A growth still running would, on completion, switch the colliders on and make the body dynamic
  // again, undoing the landing.
  eng::Tweens::Kill(transform());
}

void Lid::RemoveCollider() {
  ItemBase::RemoveCollider();
  if (eng::Collider2D* c = _secondCollider.get()) eng::Object::Destroy(c);
  _secondCollider = nullptr;
}

// ---- Straw ----

void Straw::Awake() {
  ItemBase::Awake();
  GameScenes::CheckWired(TypeName(), {{"Tip", Tip}});
}

void Straw::Setup(eng::Vector3 spawnPos) {
  ItemBase::Setup(spawnPos);
  eng::Vector3 p = transform()->position();
  // This sets world x, so the x of spawnPos has no effect; y and z stay as placed.
  transform()->set_position({0, p.y, p.z});
}

void Straw::OnCollisionEnter2D(const eng::Collision2D& collision) {
  if (!IsCupLayer(collision)) return;
  AudioHelper::PlaySound(ESound::drop_straw);
  eng::Vector3 p = transform()->localPosition();
  transform()->set_localPosition({0, p.y, p.z});
  // The drink is looked up among the parents; a straw outside one still sounds and snaps to the
  // centre.
  if (BubbleTeaCup* drink = gameObject()->GetComponentInParent<BubbleTeaCup>(true))
    drink->BubbleVibrating();
}

// ---- FirstTouch ----

void FirstTouch::OnCollisionEnter2D(const eng::Collision2D& collision) {
  // The handler is moved out and the listener marked for removal before the call. A second contact
  // before the removal finds no handler, and a handler that sets the part up again gets a fresh
  // listener.
  auto touch = std::move(onTouch);
  onTouch = nullptr;
  eng::Object::Destroy(this);
  if (touch) touch(collision);
}

// ---- Topping ----

void Topping::Setup(eng::Vector3 spawnPos) {
  ItemBase::Setup(spawnPos);
  _isDropped = false;
  FirstTouch* listener = GetComponent<FirstTouch>();
  // A listener still waiting for its touch is reused with a new handler. One already marked for
  // removal would vanish before the next touch, so it is replaced.
  if (!listener || listener->IsDestroyPending())
    listener = gameObject()->AddComponent<FirstTouch>();
  listener->onTouch = [self = eng::Ref<Topping>(this)](const eng::Collision2D& c) {
    if (self) self->OnCollisionEnter2D(c);
  };
}

void Topping::OnCollisionEnter2D(const eng::Collision2D& /*collision*/) {
  // Keeps the sound to one per Setup even if this is called directly, not through the listener.
  if (_isDropped) return;
  AudioHelper::PlaySound(ESound::drop_straw);
  _isDropped = true;
}

}  // namespace BubbleTeaGame
