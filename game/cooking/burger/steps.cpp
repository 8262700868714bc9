/*
 * Runs the steps of building a burger: starting one fills and shows the strip, a pick spawns an
 * item and animates it onto the step's point, and completing one hides the strip before the
 * caller's callback runs. OnInit must come first, since it supplies the controller, the step index
 * and the panel that the other methods read. CreateNewItem chains CreateItem and the virtual
 * SetupItem, so a step can change the animation alone. The sauce step bypasses that chain and
 * reskins one bottle instead.
 */
#include "game/cooking/burger/steps.h"

#include "engine/async/delayed.h"
#include "engine/tween/tween_shortcuts.h"
#include "game/cooking/burger/burger.h"
#include "game/cooking/burger/burger_asset.h"
#include "game/cooking/burger/burger_controller.h"
#include "game/cooking/burger/screens.h"
#include "game/core/audio/audio_manager.h"
#include "uikit/wiring.h"

namespace BurgerGame {

namespace {
// Used for the rise and again for the fall, so a whole drop lasts 1 s.
constexpr float kDropTime = 0.5f;
constexpr float kRise = 1.5f;
constexpr float kStartAbove = 0.5f;
constexpr float kDropSoundDelay = 0.4f;
constexpr float kDecorFromRight = 1.5f;
constexpr float kDecorAngle = -35;
}  // namespace

void StepBase::Awake() { GameScenes::CheckWired(TypeName(), {{"Point", Point}}); }

void StepBase::OnInit(BurgerController* controller) {
  Controller = controller;
  // The position in the list becomes the catalogue index. A step missing from the list keeps -1,
  // and one listed twice takes its last position.
  for (size_t i = 0; i < controller->_stepList.size(); ++i)
    if (controller->_stepList[i].get() == this) _stepIndex = static_cast<int>(i);
  if (auto* screen = controller->UiManager->GetScreen<ScreenInGame>())
    ItemPanelRef = screen->ItemPanelOf();
}

bool StepBase::IsCurrent() const {
  BurgerController* c = Controller;
  // The index alone is not enough: while the step is ending or the burger is completed,
  // CurrentStep may still name this step, and late callbacks must then do nothing.
  return c && !c->IsCompleted() && !c->IsStepEnding() && c->CurrentStep() == _stepIndex;
}

const Games::Common::ItemAsset* StepBase::Catalogue() const {
  BurgerController* c = Controller;
  BurgerAsset* asset = c ? c->Asset() : nullptr;
  return asset ? asset->GetItemAsset(_stepIndex) : nullptr;
}

void StepBase::ShowNext(bool active) {
  if (auto* screen = Controller->UiManager->GetScreen<ScreenInGame>())
    screen->SetActiveButtonNextStep(active);
}

void StepBase::OnStart() {
  const Games::Common::ItemAsset* items = Catalogue();
  ItemPanel* panel = ItemPanelRef.get();
  // Without a strip there is nothing to fill or show; with a strip but no catalogue, the strip
  // still slides in with the cells it has.
  if (!panel) return;
  if (items) panel->CreateItemUIList(items->DataList);
  panel->OnShow();
}

void StepBase::OnUpdateStep(int itemID) {
  // Cuts the previous pick's drop sound, so quick picks do not overlap; SetupItem then schedules a
  // new one.
  Framework::AudioHelper::StopSound(ESound::drop_burger);
  ShowNext(true);
  CreateNewItem(itemID);
  if (ItemPanel* panel = ItemPanelRef.get()) panel->SetSelectedItemUI(itemID);
}

void StepBase::OnComplete(std::function<void()> onCompleted) {
  ItemPanel* panel = ItemPanelRef.get();
  if (!panel) {
    // With no strip to wait for, the callback runs at once; otherwise whoever waits for the step
    // to end would never go on.
    if (onCompleted) onCompleted();
    return;
  }
  panel->OnHide([done = std::move(onCompleted)] {
    if (done) done();
  });
}

eng::Transform* StepBase::CreateNewItem(int itemID) {
  const Games::Common::ItemAsset* items = Catalogue();
  const auto* item = items ? items->GetItemDataByID(itemID) : nullptr;
  // Checked before CreateItem, so an unknown id or a missing template leaves the item already on
  // the burger in place.
  if (!item || !item->Template) {
    eng::Log::Error("{}: no template for item {}", TypeName(), itemID);
    return nullptr;
  }
  Burger* holder = Controller->BurgerHolder();
  eng::Transform* t =
      CreateItem(item->Template->transform(), holder ? holder->transform() : nullptr);
  if (t) SetupItem(t);
  return t;
}

eng::Transform* StepBase::CreateItem(const eng::Transform* templ, eng::Transform* parent) {
  // The old item goes before the new one is spawned. A pooled object must return to its pool
  // rather than be destroyed; anything else is destroyed. If the spawn then fails, CurrentItem
  // stays null.
  if (eng::Transform* old = CurrentItem.get()) {
    if (auto* e = old->GetComponent<PoolElement>())
      e->DespawnSelf();
    else
      eng::Object::Destroy(old->gameObject());
    CurrentItem = nullptr;
  }
  eng::Transform* item = PoolManager::Instance()->SpawnObject(templ, {0, 0, 0}, {0, 0, 0}, parent);
  if (!item) return nullptr;
  item->set_localScale(templ->localScale());
  // Remembered because SetupItem sets the scale to zero and needs the template's scale as the
  // value to grow back to.
  InitialScale = templ->localScale();
  CurrentItem = item;
  return item;
}

void StepBase::SetupItem(eng::Transform* item) {
  // The earlier drop is stopped first: the pool may hand back the same object, and two sequences
  // would then move it at once.
  ItemSequence.Kill();
  eng::Vector3 p = Point->localPosition();
  item->set_localScale({0, 0, 0});
  // With the point at y 2, the item starts at 2.5, grows while rising to 3.5 in the first 0.5 s,
  // then falls to 2 by 1 s. Its z is left as spawned.
  item->set_localPosition({p.x, p.y + kStartAbove, item->localPosition().z});
  ItemSequence = eng::Tweens::Sequence();
  ItemSequence.Append(eng::DOScale(item, InitialScale, kDropTime).SetEase(eng::Ease::OutBack));
  ItemSequence.Join(eng::DOLocalMoveY(item, p.y + kRise, kDropTime).SetEase(eng::Ease::OutBack));
  ItemSequence.Append(eng::DOLocalMoveY(item, p.y, kDropTime).SetEase(eng::Ease::OutCubic));
  Framework::AudioManager::Instance()->PlaySound(ESound::drop_burger, 1, kDropSoundDelay);
  ItemSequence.Play();
}

// The automatic bun comes from this step's own catalogue and only while this step runs: a pick
// and Next within the delay leave the later steps alone.
void StepBottomBun::OnStart() {
  StepBase::OnStart();
  ItemPanel* panel = ItemPanelRef.get();
  if (!panel) return;
  int firstId = panel->GetFirstItemID();
  // A negative id means the strip has no first cell, so no bun is placed.
  if (firstId < 0) return;
  // The mark appears at once, while the bun itself waits for the delay.
  panel->SetSelectedItemUI(firstId);
  eng::Delayed::Call(this, kAutoPlaceDelay, [this, firstId] {
    if (!IsCurrent()) return;
    CreateNewItem(firstId);
    ShowNext(true);
  });
}

void StepDecor::SetupItem(eng::Transform* item) {
  ItemSequence.Kill();
  eng::Vector3 p = Point->localPosition();
  item->set_localScale({0, 0, 0});
  // With the point at x 0, the item starts at 1.5 and keeps that x while it rises. Only the last
  // move brings it sideways, and since that move targets the whole point, z ends at the point's
  // value too. No tween here touches the angle, so the tilt remains.
  item->set_localPosition({p.x + kDecorFromRight, p.y + kStartAbove, item->localPosition().z});
  item->set_localEulerAngles({0, 0, kDecorAngle});
  ItemSequence = eng::Tweens::Sequence();
  ItemSequence.Append(eng::DOScale(item, InitialScale, kDropTime).SetEase(eng::Ease::OutBack));
  ItemSequence.Join(eng::DOLocalMoveY(item, p.y + kRise, kDropTime).SetEase(eng::Ease::OutBack));
  ItemSequence.Append(eng::DOLocalMove(item, p, kDropTime).SetEase(eng::Ease::OutCubic));
  Framework::AudioManager::Instance()->PlaySound(ESound::drop_burger, 1, kDropSoundDelay);
  ItemSequence.Play();
}

// Replaces the base check: this step places no item, so it needs the bottle and not Point.
void StepSauce::Awake() { GameScenes::CheckWired(TypeName(), {{"_sauce", _sauce}}); }

void StepSauce::OnInit(BurgerController* controller) {
  StepBase::OnInit(controller);
  Sauce* sauce = _sauce.get();
  CurrentItem = sauce->transform();
  sauce->AddCallback([this] { OnSauceAnimationComplete(); });
  // The bottle stays hidden until its own step starts.
  sauce->SetActive(false);
}

void StepSauce::OnStart() {
  // Cleared before the bottle is activated, so an animation that plays on activation is not taken
  // for a finished squeeze.
  _squeezed = false;
  StepBase::OnStart();
  _sauce->SetActive(true);
}

void StepSauce::OnComplete(std::function<void()> onCompleted) {
  _sauce->SetActive(false);
  StepBase::OnComplete(std::move(onCompleted));
}

void StepSauce::OnUpdateStep(int itemID) {
  Framework::AudioHelper::StopSound(ESound::squeeze);
  Framework::AudioHelper::PlaySound(ESound::squeeze);
  // Next is withdrawn on each pick and comes back in OnSauceAnimationComplete, so the player
  // cannot leave in the middle of a squeeze.
  ShowNext(false);
  _squeezed = true;
  if (ItemPanel* panel = ItemPanelRef.get()) panel->SetSelectedItemUI(itemID);
  const Games::Common::ItemAsset* items = Catalogue();
  int k = items ? items->GetItemDataIndexByID(itemID) : -1;
  // The skin index is one above the catalogue index: entry 0 uses skin 1, entry 2 uses skin 3.
  // With no catalogue, -1 becomes skin 0.
  _sauce->ChangeSkinByIndex(k + 1);
}

void StepSauce::OnSauceAnimationComplete() {
  // Passes only for a squeeze that follows a pick in the running step; otherwise Next would appear
  // before a sauce is chosen, or during another step.
  if (!IsCurrent() || !_squeezed) return;
  Framework::AudioHelper::StopSound(ESound::squeeze);
  ShowNext(true);
}

}  // namespace BurgerGame
