/*
 * Fills and animates one pooled strip cell. A strip calls Setup for the icon and click callback,
 * then writes the id and costs, then calls SetUnlockType, which turns the requested lock into the
 * one that applies now. Refresh derives from that result whether the button can be pressed. The
 * cell keeps the numbers beside their texts, so a click callback can read them back from the cell
 * it receives.
 */
#include "game/cooking/common/item_ui.h"

#include <fmt/format.h>

#include "engine/tween/tween_shortcuts.h"
#include "game/core/service_locator.h"
#include "game/home/profile/profile_manager.h"
#include "uikit/wiring.h"

namespace BubbleTeaGame {

using Games::Common::EUnlockType;

namespace {
// A reference that is unset or whose object is gone is skipped.
void Show(const eng::Ref<eng::GameObject>& go, bool on) {
  if (eng::GameObject* g = go.get()) g->SetActive(on);
}
}  // namespace

int CurrentProfileLevel() {
  Profile::ProfileManager* profile = nullptr;
  // Without a profile the level is 1, so level locks above 1 stay closed.
  if (!ServiceLocator::Global()->TryGet(profile) || !profile) return 1;
  return profile->User.Level;
}

void ItemUI::Awake() {
  GameScenes::CheckWired(TypeName(), {{"_button", _button},
                                      {"_icon", _icon},
                                      {"_selected", _selected},
                                      {"_unlockTypeParent", _unlockTypeParent},
                                      {"_adsIcon", _adsIcon},
                                      {"_coinIcon", _coinIcon},
                                      {"_dayIcon", _dayIcon},
                                      {"_levelIcon", _levelIcon},
                                      {"_scaler", _scaler},
                                      {"_txtCoinCost", _txtCoinCost},
                                      {"_txtDayCost", _txtDayCost},
                                      {"_txtLevelCost", _txtLevelCost}});
}

// Resets only the icon, selection and listener. The id, costs and lock of the previous use remain
// until their setters are called.
ItemUI* ItemUI::Setup(const eng::Sprite* icon, std::function<void(ItemUI*)> onClicked) {
  _icon->set_sprite(icon);
  SetSelected(false);
  eng::Button* b = _button.get();
  // A reused cell still carries its last listener; without this one click would also call the
  // former strip.
  b->onClick.RemoveAllListeners();
  b->onClick.AddListener(this, [this, onClicked = std::move(onClicked)] {
    if (onClicked) onClicked(this);
  });
  return this;
}

ItemUI* ItemUI::SetID(int id) {
  _id = id;
  return this;
}

ItemUI* ItemUI::SetCoinCost(int cost) {
  _moneyCost = cost;
  _txtCoinCost->text = std::to_string(cost);
  return this;
}

ItemUI* ItemUI::SetDayCost(int days) {
  _currentDayCost = days;
  _txtDayCost->text = fmt::format("Day {0}", days);
  return this;
}

ItemUI* ItemUI::SetLevelCost(int level) {
  _currentLevelCost = level;
  _txtLevelCost->text = fmt::format("Lv. {0}", level);
  return this;
}

ItemUI* ItemUI::SetUnlockType(EUnlockType type) {
  // The resolved type is what gets stored: with a required level of 5, a level 4 profile keeps
  // Level and a level 5 profile gets Unlocked. Changing a cost afterwards does not resolve the
  // lock again.
  if (type == EUnlockType::Level)
    type = CurrentProfileLevel() < _currentLevelCost ? EUnlockType::Level : EUnlockType::Unlocked;
  else if (type == EUnlockType::Day)
    type = _currentDayCost > 0 ? EUnlockType::Day : EUnlockType::Unlocked;
  _unlockType = type;
  Show(_unlockTypeParent, type != EUnlockType::Unlocked);
  Show(_adsIcon, type == EUnlockType::Ads);
  Show(_coinIcon, type == EUnlockType::Coin);
  Show(_dayIcon, type == EUnlockType::Day);
  Show(_levelIcon, type == EUnlockType::Level);
  return this;
}

ItemUI* ItemUI::SetSelected(bool selected) {
  Show(_selected, selected);
  return this;
}

ItemUI* ItemUI::SetInteractable(bool interactable) {
  _button->interactable = interactable;
  return this;
}

void ItemUI::Refresh() {
  // Reads the resolved lock, so it belongs after SetUnlockType. Ads and Coin cells stay pressable
  // and their clicks reach the callback.
  SetInteractable(_unlockType != EUnlockType::Day && _unlockType != EUnlockType::Level);
}

void ItemUI::StartClickEffect() {
  eng::Transform* icon = _icon->transform();
  // A punch swings around the scale it starts from, so a click during an earlier punch must begin
  // again at 1.
  icon->set_localScale(eng::Vector3::one());
  eng::Tweens::Kill(icon);
  eng::DOPunchScale(icon, {kPunch, kPunch, kPunch}, kPunchDuration, 10, 1);
}

void ItemUI::PlayAnimation() {
  eng::Transform* s = _scaler.get();
  // Stops a squash still in progress, so the new one starts from full scale.
  eng::Tweens::Kill(s);
  s->set_localScale(eng::Vector3::one());
  eng::DOScaleX(s, 0.9f, kSquashDuration);
  eng::DOScaleY(s, 1.1f, kSquashDuration).OnComplete([s] { eng::DOScaleY(s, 1, kSquashDuration); });
}

const eng::Sprite* ItemUI::GetIcon() const { return _icon->sprite(); }

std::string ItemUI::GetNameSprite() const {
  const eng::Sprite* s = GetIcon();
  return s ? s->name : std::string();
}

}  // namespace BubbleTeaGame
