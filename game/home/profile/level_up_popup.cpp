/*
 * Shows what a new level brings and pays its coins. SetUp fills the cells with items unlocked at
 * the player's level, turns the remaining cells into coin cells and adds these up in _totalMoney.
 * Pressing Continue credits that sum at once, then goes through an ad, if there is an ads manager,
 * to the coin collection and Close. OnHide clears the level-up flag and runs the registered
 * callback. _continuePressed and _totalMoney are renewed on each showing, so one showing pays at
 * most once.
 */
#include "game/home/profile/level_up_popup.h"

#include "engine/platform/prefs.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/canvas.h"
#include "game/ads/ads_manager.h"
#include "game/ads/mrec_collap/mrec_collap_manager.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/data/data_manager.h"
#include "game/core/money/money_manager.h"
#include "game/core/service_locator.h"
#include "game/core/session/game_session.h"
#include "game/home/common/popup_look.h"
#include "game/home/profile/profile_manager.h"
#include "game/home/profile/profile_panel.h"
#include "uikit/ui_build.h"

namespace Home {

namespace ui = GameScenes::ui;

LevelUpItem* LevelUpItem::Build(eng::Transform* parent) {
  eng::RectTransform* root = ui::Rect(parent, {.name = "LevelUpItem"});
  auto* item = root->gameObject()->AddComponent<LevelUpItem>();
  item->_iconImage = ui::Part<eng::Image>(root, "Icon");
  item->_coinText = ui::Part<eng::Text>(root, "Coin");
  return item;
}

void LevelUpItem::SetSprite(const eng::Sprite* sprite) {
  if (_iconImage) _iconImage->set_sprite(sprite);
}

void LevelUpItem::SetCoin(int coin) {
  if (_coinText) _coinText->text = std::to_string(coin);
}

// Item cells hide the coin text and coin cells show it. Returning the item allows SetCoin to be
// chained.
LevelUpItem* LevelUpItem::SetActiveCoin(bool active) {
  if (_coinText) _coinText->gameObject()->SetActive(active);
  return this;
}

namespace {
void DrawLook(Home::LevelUpPopup* p) {
  Home::PopupLook::Backdrop(p);
  {
    const ui::StyleRow rows[] = {
        {"Panel", {.pos = {0, 60}, .size = {900, 1100}, .sprite = "home/popup_panel"}},
        // Top down, apart: the title, the avatar, the level, the cells, Continue.
        {"Panel/Level",
         {.pos = {0, 150}, .size = {700, 100}},
         ui::TextStyle{.fontSize = 64, .bold = true}},
        {"Panel/Avatar", {.pos = {0, 310}, .size = {180, 180}}},
        {"Panel/ButtonContinue",
         {.name = "ContinueButton",
          .pos = {0, -280},
          .size = {460, 150},
          .sprite = "scenes/button"}}};
    ui::StyleLook(p->transform(), rows);
  }
  ui::Label(
      p->_panel.get(), {.name = "Title", .pos = {0, 470}, .size = {800, 100}},
      {.text = "Level up!", .fontSize = 72, .color = eng::Color{1, 0.45f, 0.6f, 1}, .bold = true});
  // The button is reached by reference, so its new name from the rows above makes no difference
  // here.
  Home::PopupLook::ButtonLabel(p->_continueButton.get(), "Continue", 52);
  // The reward cells in a row.
  eng::RectTransform* cells =
      ui::Rect(p->_panel.get(), {.name = "Cells", .pos = {0, -40}, .size = {840, 240}});
  // Four cells take 4 x 190 + 3 x 20 = 820 of the 840 units available; a fifth would need 1030.
  ui::Row(cells, {.spacing = 20});
  for (auto& item : p->_levelUpItems) {
    eng::RectTransform* cell = item->GetComponent<eng::RectTransform>();
    // Build creates the cells directly under the panel, and they move into the row here.
    cell->SetParent(cells, false);
    {
      // The empty path stands for the cell itself; the other two name its children.
      const ui::StyleRow rows[] = {{"", {.size = {190, 230}, .sprite = "home/reward_cell"}},
                                   {"Icon", {.pos = {0, 20}, .size = {140, 140}}},
                                   {"Coin",
                                    {.pos = {0, -80}, .size = {180, 56}},
                                    ui::TextStyle{.fontSize = 40, .bold = true}}};
      ui::StyleLook(cell, rows);
    }
  }
}
}  // namespace

LevelUpPopup* LevelUpPopup::Build(eng::Transform* parent, int cells) {
  eng::RectTransform* root = ui::Rect(parent, {.name = "LevelUpPopup"});
  root->gameObject()->AddComponent<eng::CanvasGroup>();
  auto* p = root->gameObject()->AddComponent<LevelUpPopup>();
  eng::RectTransform* panel = ui::Rect(root, {.name = "Panel"});
  p->_panel = panel;
  p->_levelText = ui::Part<eng::Text>(panel, "Level");
  p->_avatarImage = ui::Part<eng::Image>(panel, "Avatar");
  p->_continueButton = ui::PlainButton(panel, "ButtonContinue");
  for (int i = 0; i < cells; ++i) p->_levelUpItems.emplace_back(LevelUpItem::Build(panel));
  // Runs after the cells are made, because it restyles and moves the ones already in
  // _levelUpItems.
  DrawLook(p);
  return p;
}

void LevelUpPopup::OnInit(UIManager* manager) {
  PopupBase::OnInit(manager);
  if (_continueButton) _continueButton->onClick.AddListener([this] { OnContinueClicked(); });
}

// Holds one callback, so a later registration replaces an earlier one. It is used up by the next
// OnHide.
LevelUpPopup* LevelUpPopup::RegisterOnHideAction(std::function<void()> callback) {
  _onHidePopupAction = std::move(callback);
  return this;
}

// Cells are filled from the front, first with unlocked items and then with coins. For example,
// with four cells and one item unlocked at level 2, three cells show kCoinCellFirstLevel and
// _totalMoney becomes three times that amount.
void LevelUpPopup::SetUp() {
  _totalMoney = 0;
  const int level = ServiceLocator::Global()->Get<Profile::ProfileManager>()->User.Level;
  GameSession* session = nullptr;
  if (ServiceLocator::Global()->TryGet(session)) {
    session->UpdateAvatar();
    if (_avatarImage) _avatarImage->set_sprite(session->Avatar);
  }
  if (_levelText) _levelText->text = LocalizedLevelText(level);

  // The asset assigned to the popup is preferred, with the data manager as a fallback. If neither
  // has one, the cells all become coin cells.
  const Jelly::JellyAsset* jelly = _jellyAsset.get();
  if (!jelly)
    if (auto* dm = DataManager::Instance()) jelly = dm->GetAsset<Jelly::JellyAsset>();
  size_t cell = 0;
  if (jelly)
    for (const auto& catalogue : jelly->Items) {
      if (!catalogue) continue;
      for (const auto& item : catalogue->DataList) {
        // Once the cells are used up, further unlocked items are not shown. This leaves the inner
        // loop, and later catalogues stop at the same test.
        if (cell == _levelUpItems.size()) break;
        // The level has to match exactly, so items from earlier levels are not presented again.
        if (!item || item->UnlockType != Games::Common::EUnlockType::Level ||
            item->LevelCost != level)
          continue;
        if (auto* c = _levelUpItems[cell++].get()) {
          c->SetSprite(item->Icon);
          c->SetActiveCoin(false);
        }
      }
    }
  const int coin = level == 2 ? kCoinCellFirstLevel : kCoinCell;
  for (; cell < _levelUpItems.size(); ++cell) {
    auto* c = _levelUpItems[cell].get();
    // A missing cell adds nothing to the total, so the payment equals the sum of the coin cells on
    // show.
    if (!c) continue;
    c->SetSprite(_coinSprite);
    c->SetActiveCoin(true)->SetCoin(coin);
    _totalMoney += coin;
  }
}

void LevelUpPopup::OnShow() {
  PopupBase::OnShow();
  MRECCollapManager::Instance()->ShowCollap();
  Framework::AudioHelper::PlaySound(ESound::LevelUp);
  // SetUp has to run on each showing, since it resets _totalMoney and reads the current level.
  SetUp();
  if (_panel) {
    eng::Tweens::Kill(_panel.get());
    _panel->set_localScale({0, 0, 0});
    eng::DOScale(_panel.get(), 1.0f, kGrowDuration);
  }
  // The previous showing left the button disabled and the press recorded, so both are reset here.
  if (_continueButton) _continueButton->interactable = true;
  _continuePressed = false;
}

void LevelUpPopup::OnContinueClicked() {
  // One press per showing: a second tap while the interstitial comes must not pay again.
  if (_continuePressed) return;
  _continuePressed = true;
  // The press pays: the level-up is marked seen and saved with its coins before the ad.
  const int money = _totalMoney;
  // The flag is cleared ahead of the credit, so the save that follows covers both. With no coins
  // there is no claim to make, and the prefs are saved directly.
  ClearLevelUp();
  if (money != 0)
    MoneyManager::Instance()->CreditClaim(money, {Profile::ProfileManager::SAVE});
  else
    eng::PlayerPrefs::Save();
  // The continuation may run after the popup went with its scene.
  auto proceed = [this, money, self = eng::Ref<LevelUpPopup>(this)] {
    // This test has to stay first: the lines below reach members through this, which is valid just
    // as long as self is.
    if (!self) return;
    if (_continueButton) _continueButton->interactable = false;
    Framework::AudioHelper::PlaySound(ESound::click);
    // With nothing to collect the popup closes at once; otherwise it waits for the collection's
    // callback, which tests self again.
    if (money == 0)
      Close();
    else
      MoneyManager::Instance()->CollectCredited(money, kCoinObjects, [self] {
        if (self) self->Close();
      });
  };
  if (AdsManager::instance)
    AdsManager::instance->ShowAdUnit(proceed, std::string_view("continue"));
  else
    proceed();
}

void LevelUpPopup::Close() {
  // Goes through the manager when there is one, using the type name as the key; without it the
  // popup hides itself.
  if (UiManager)
    UiManager->HidePopupByKey(TypeName());
  else
    OnHide();
}

void LevelUpPopup::ClearLevelUp() {
  Profile::ProfileManager* pm = nullptr;
  // Saves just when the flag was set, so the second call, from OnHide after a Continue press, does
  // nothing.
  if (ServiceLocator::Global()->TryGet(pm) && pm->User.IsLevelUp) {
    pm->User.IsLevelUp = false;
    pm->Save();
  }
}

void LevelUpPopup::OnHide() {
  PopupBase::OnHide();
  // Covers a popup that is hidden without a press on Continue.
  ClearLevelUp();
  if (auto action = std::move(_onHidePopupAction)) {
    // A moved-from std::function has an unspecified state, so the member is emptied explicitly.
    // Doing this before the call lets the action register a new callback without having it wiped
    // afterwards.
    _onHidePopupAction = nullptr;
    eng::Guarded("LevelUpPopup.OnHidePopupAction", action);
  }
}

}  // namespace Home
