/*
 * Runs a drink through two phases on the parts it holds. While the component is enabled, the
 * game's completion signal moves it to the UI layer, strips its physics, keeps it across scene
 * loads and starts the pop-in, then an endless bob. For drinking, RegisterDrink prepares a tea
 * tween and a bubble removal sequence, both paused. Drag frames then play or pause the two
 * together by the straw tip's distance to the target, and a release pauses them. Parts can be
 * missing, so their references are tested before use.
 */
#include "game/cooking/bubbletea/bubble_tea_cup.h"

#include <algorithm>
#include <limits>

#include "engine/input/input.h"
#include "engine/platform/random.h"
#include "engine/tween/tween_shortcuts.h"
#include "game/cooking/bubbletea/bubble_tea_controller.h"
#include "game/cooking/bubbletea/bubble_tea_game_config.h"
#include "game/core/config/game_config.h"
#include "uikit/wiring.h"

namespace BubbleTeaGame {

using Config = BubbleTeaGameConfig;

// Copies only the scene references. Parts, bubbles, tweens, callbacks and the connection start at
// their defaults, so a copy never drives the source's drink.
BubbleTeaCup::BubbleTeaCup(const BubbleTeaCup& o)
    : eng::Component(o), _collider(o._collider), _sortingGroup(o._sortingGroup) {}

void BubbleTeaCup::Awake() {
  GameScenes::CheckWired(TypeName(), {{"_collider", _collider}, {"_sortingGroup", _sortingGroup}});
}

void BubbleTeaCup::OnEnable() {
  _completedConnection =
      BubbleTeaController::OnGameCompleted.Connect(this, [this] { OnGameCompletedCallback(); });
}

void BubbleTeaCup::OnDisable() { _completedConnection.Disconnect(); }

void BubbleTeaCup::Start() { _sortingGroup->set_enabled(false); }

void BubbleTeaCup::OnDestroy() {
  _despawnSequence.Kill();
  _drinkTween.Kill();
}

void BubbleTeaCup::SetStraw(Straw* straw) {
  _currentStraw = straw;
  if (!straw) return;
  // A tween still turning the straw would overwrite the upright angles set next, so it is killed
  // first.
  eng::Tweens::Kill(straw->transform());
  straw->transform()->set_localEulerAngles({});
}

// ---- drinking ----

BubbleTeaCup* BubbleTeaCup::RegisterDrink(Callback onResumeDrink, Callback onPauseDrink,
                                          Callback onCompleted) {
  OnResumeDrink = std::move(onResumeDrink);
  OnPauseDrink = std::move(onPauseDrink);
  // Drops the handle of an earlier drink: without a cup there is no tea tween, onCompleted is
  // never called, and only the bubble removals are prepared.
  _drinkTween = {};
  if (Cup* cup = _currentCup.get()) {
    _drinkTween =
        cup->FillTea(0, Config::DrinkDuration,
                     [self = eng::Ref<BubbleTeaCup>(this), done = std::move(onCompleted)] {
                       if (!self) return;
                       self->transform()->set_localPosition({});
                       self->SetEnableCollider(false);
                       if (done) done();
                     });
    // Paused at once, so the 6 seconds count only while OnMouseDragHandle finds the straw within
    // reach.
    _drinkTween.Pause();
  }
  RegisterDespawnBubble(Config::DrinkDuration * 0.5f);
  return this;
}

void BubbleTeaCup::RegisterDespawnBubble(float duration) {
  _despawnSequence.Kill();
  _despawnSequence = eng::Tweens::Sequence().SetTarget(this);
  std::vector<eng::Ref<Bubble>> bubbles = _bubbleList;
  if (!bubbles.empty()) {
    // The gap is the duration shared out: 12 bubbles in 3 s gives 0.25 s, so the first leaves at 0
    // s and the last at 2.75 s. The emptiness test above also keeps this from dividing by zero.
    float gap = duration / static_cast<float>(bubbles.size());
    for (const eng::Ref<Bubble>& bubble : bubbles) {
      _despawnSequence.AppendCallback([self = eng::Ref<BubbleTeaCup>(this), bubble] {
        // The list must shrink with the removals, because PauseDrink and ResumeDrink take an empty
        // list to mean that the sequence has nothing left to do.
        if (self) std::erase(self->_bubbleList, bubble);
        if (Bubble* b = bubble.get()) eng::Object::Destroy(b->gameObject());
      });
      _despawnSequence.AppendInterval(gap);
    }
  }
  _despawnSequence.Pause();
}

BubbleTeaCup* BubbleTeaCup::SetEnableCollider(bool enable) {
  _collider->set_enabled(enable);
  return this;
}

void BubbleTeaCup::InitCamera() {
  if (!_cameraMain) _cameraMain = eng::Camera::main();
}

eng::Vector3 BubbleTeaCup::PointerWorld() const {
  eng::Vector2 screen = eng::Input::Get().mousePosition();
  eng::Camera* cam = _cameraMain.get();
  if (!cam) return {};
  eng::Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  // With z at 0 the drag offset carries the cup's own depth. The zero vector returned without a
  // camera leaves the cup where it is: the offset then equals its position.
  return {w.x, w.y, 0};
}

void BubbleTeaCup::OnMouseDownHandle() {
  InitCamera();
  // Keeps the grabbed point under the pointer: a cup at x 2 grabbed at x 1.5 has offset 0.5, so a
  // pointer at x 3 puts it at 3.5.
  _offsetDrag = transform()->position() - PointerWorld();
}

void BubbleTeaCup::OnMouseDragHandle(eng::Vector3 targetPosition) {
  InitCamera();
  transform()->set_position(PointerWorld() + _offsetDrag);
  float d = std::numeric_limits<float>::infinity();  // without a straw nothing reaches the mouth
  if (Straw* straw = _currentStraw.get(); straw && straw->Tip)
    d = eng::Vector3::Distance(straw->Tip->position(), targetPosition);
  // The flag turns distances into single events: frames in, in, out after a pause give one resume
  // and one pause, not a call per frame.
  if (d < Games::GameConfig::MinDistanceBubbleToMouth) {
    if (_isDrinking) return;
    _isDrinking = true;
    if (OnResumeDrink) OnResumeDrink();
    ResumeDrink();
    return;
  }
  // Leaving the mouth with no tea left reports no pause, but the flag is still cleared below.
  if (_isDrinking && !IsEmptyTeaInCup()) {
    PauseDrink();
    if (OnPauseDrink) OnPauseDrink();
  }
  _isDrinking = false;
}

void BubbleTeaCup::OnMouseUpHandle() {
  // Puts the cup back at its holder's origin. The pause callback runs on every release, whether or
  // not the straw was at the mouth, and through Refresh too.
  transform()->set_localPosition({});
  _isDrinking = false;
  PauseDrink();
  if (OnPauseDrink) OnPauseDrink();
}

void BubbleTeaCup::PauseDrink() {
  if (_drinkTween.IsActive() && _drinkTween.IsPlaying()) _drinkTween.Pause();
  // Once the last bubble is gone, only the closing interval can remain in the sequence, so it is
  // ended rather than paused.
  if (_bubbleList.empty())
    _despawnSequence.Kill();
  else if (_despawnSequence.IsActive() && _despawnSequence.IsPlaying())
    _despawnSequence.Pause();
}

void BubbleTeaCup::ResumeDrink() {
  if (_drinkTween.IsActive() && !_drinkTween.IsPlaying()) _drinkTween.Play();
  if (_bubbleList.empty())
    _despawnSequence.Kill();
  else if (_despawnSequence.IsActive() && !_despawnSequence.IsPlaying())
    _despawnSequence.Play();
}

bool BubbleTeaCup::IsEmptyTeaInCup() const {
  Cup* cup = _currentCup.get();
  // No cup counts as empty, so a drag without one never reports a pause on leaving the mouth.
  return !cup || cup->IsEmptyTeaInCup();
}

void BubbleTeaCup::Refresh() {
  // FillTea first kills the tweens on the tea mask, a prepared drink among them, so another drink
  // needs a new RegisterDrink. Bubbles already removed do not come back.
  if (Cup* cup = _currentCup.get()) cup->FillTea(kRefillHeight, 0);
  OnMouseUpHandle();
}

// ---- building ----

void BubbleTeaCup::AddBubble(Bubble* bubble) {
  if (bubble) _bubbleList.emplace_back(bubble);
}

void BubbleTeaCup::SetBubbleDropped(bool isDropped) {
  for (auto& b : _bubbleList)
    if (b) b->SetIsDropped(isDropped);
}

BubbleTeaCup* BubbleTeaCup::SetActiveBubbleColliders(bool isActive) {
  for (auto& b : _bubbleList)
    if (b) b->SetActiveCollider(isActive);
  return this;
}

void BubbleTeaCup::BubbleVibrating() {
  int count = static_cast<int>(_bubbleList.size());
  if (count == 0) return;
  // The upper end is exclusive: 8 bubbles give Range(1, 5), so 1 to 4. AddBubble appends, so
  // counting back from the end picks the newest: with k = 3 these are indices 7, 6 and 5.
  int k = eng::Random::Shared().Range(1, std::min(count, 5));  // empty range: 1
  for (int i = 0; i < k; ++i)
    if (Bubble* b = _bubbleList[static_cast<size_t>(count - 1 - i)].get()) b->Vibrating();
}

BubbleTeaCup* BubbleTeaCup::SetDefaultRotation(float duration) {
  eng::Tweens::Kill(transform());
  eng::DORotate(transform(), {}, duration);
  return this;
}

// ---- completion ----

void BubbleTeaCup::SetLayer(eng::GameObject* object, int layer) {
  if (!object) return;
  object->set_layer(layer);
  for (eng::Transform* child : object->transform()->children())
    SetLayer(child->gameObject(), layer);
}

void BubbleTeaCup::RemoveComponents() {
  for (auto& b : _bubbleList)
    if (b) b->RemoveCollider();
  if (Cup* cup = _currentCup.get()) cup->RemoveCollider();
  if (Lid* lid = _currentLid.get()) lid->RemoveCollider();
  if (Straw* straw = _currentStraw.get()) straw->RemoveCollider();
  if (Topping* topping = _currentTopping.get()) topping->RemoveCollider();
}

void BubbleTeaCup::OnGameCompletedCallback() {
  SetLayer(gameObject(), eng::LayerMask::NameToLayer("UI"));
  _sortingGroup->set_enabled(true);
  // The physics must go before ShowComplete sets the scale to zero, since no collider shape can be
  // built at that scale.
  RemoveComponents();
  eng::Engine::Current().DontDestroyOnLoad(gameObject());
  ShowComplete().OnComplete([self = eng::Ref<BubbleTeaCup>(this)] {
    if (self) self->StartCompletedAnim();
  });
}

eng::Sequence BubbleTeaCup::ShowComplete() {
  eng::Transform* t = transform();
  t->set_localScale(eng::Vector3::zero());
  eng::Vector3 p = t->position();
  t->set_position({p.x, kCompleteY, p.z});
  // Older tweens are killed before the new sequence exists, because that sequence targets the same
  // transform and would be killed with them.
  eng::Tweens::Kill(t);
  // The cup stays at scale zero for 0.5 s, then grows for 0.8 s while the tilt takes the first 0.2
  // s of that, so the bob starts after 1.3 s.
  eng::Sequence s = eng::Tweens::Sequence()
                        .AppendInterval(0.5f)
                        .Append(eng::DOScale(t, kCompleteScale, 0.8f).SetEase(eng::Ease::OutBack))
                        .Join(eng::DORotate(t, {0, 0, kCompleteTilt}, 0.2f))
                        .SetTarget(t);
  s.Play();
  return s;
}

void BubbleTeaCup::StartCompletedAnim() {
  eng::Transform* t = transform();
  eng::Tweens::Kill(t);
  // From the completion height of -0.5 this moves up to 0 and back, one second each way. It never
  // ends by itself; StopCompletedAnim kills it.
  eng::DOMoveY(t, t->position().y + kBobHeight, 1).SetDelay(0.2f).SetLoops(-1, eng::LoopType::Yoyo);
}

void BubbleTeaCup::StopCompletedAnim() {
  SetLayer(gameObject(), eng::LayerMask::NameToLayer("Default"));
  eng::Tweens::Kill(transform());
}

}  // namespace BubbleTeaGame
