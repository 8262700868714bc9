/*
 * Builds and runs the popup that offers coins for a rewarded video. Build makes the widgets, wakes
 * the popup and then draws its look; Awake connects the two buttons. Showing passes the panel to
 * the shared coin popup code, and hiding gives the coin counter back and asks for the collapsible
 * ad again. Both buttons end in Hide, the close button at once and the video button when the
 * reward arrives.
 */
#include "game/home/common/not_enough_money_popup.h"

#include "engine/tween/tween_shortcuts.h"
#include "game/ads/ads_manager.h"
#include "game/ads/mrec_collap/mrec_collap_manager.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/config/game_config.h"
#include "game/core/money/money_manager.h"
#include "game/home/common/coin_popup.h"
#include "game/home/common/popup_look.h"
#include "uikit/ui_build.h"
#include "uikit/wiring.h"

using namespace eng;

namespace ui = GameScenes::ui;

namespace {
void DrawLook(NotEnoughMoneyPopup* p) {
  Home::PopupLook::CoinPopup(p, p->_panel.get(), p->_closeButton.get(), p->_purchaseButton.get(),
                             {.title = "Not enough coins",
                              .message = "Watch a video to get 1000 coins!",
                              .actionLabel = "Get 1000",
                              .closeName = "NotEnoughCloseButton",
                              .actionName = "NotEnoughVideoButton"});
  // Set at a height of 110, between the shared look's title at 300 and message at -90. It takes no
  // raycasts, being only a picture.
  ui::Rect(p->_panel.get(), {.name = "Coins",
                             .pos = {0, 110},
                             .size = {240, 240},
                             .sprite = "money/coin_pile",
                             .raycast = false});
}
}  // namespace

NotEnoughMoneyPopup* NotEnoughMoneyPopup::Build(Transform* parent) {
  GameObject* go = ui::Rect(parent, {.name = "NotEnoughMoneyPopup"})->gameObject();
  go->AddComponent<eng::CanvasGroup>();
  RectTransform* panel = ui::Rect(go->transform(), {.name = "Panel"});
  // Held inactive so the popup wakes with its widgets set, as from scene data.
  const bool wasActive = go->activeSelf();
  go->SetActive(false);
  auto* popup = go->AddComponent<NotEnoughMoneyPopup>();
  popup->_panel = panel;
  popup->_closeButton = ui::PlainButton(panel, "CloseButton");
  popup->_purchaseButton = ui::PlainButton(panel, "PurchaseButton");
  // Awake may run inside this call, and it uses both buttons directly, so every field has to be
  // set before it.
  go->SetActive(wasActive);
  DrawLook(popup);
  return popup;
}

void NotEnoughMoneyPopup::Awake() {
  GameScenes::CheckWired(
      TypeName(),
      {{"Panel", _panel}, {"CloseButton", _closeButton}, {"PurchaseButton", _purchaseButton}});
  _closeButton->onClick.AddListener(this, [this] { OnClose(); });
  _purchaseButton->onClick.AddListener(this, [this] { OnPurchase(); });
}

void NotEnoughMoneyPopup::OnShow() {
  PopupBase::OnShow();
  // _lastParent links the two halves of the popup's life: it is passed here on opening and again
  // in OnHide to return the counter.
  Home::OpenCoinPopup(_panel.get(), transform(), _lastParent);
}

void NotEnoughMoneyPopup::OnHide() {
  PopupBase::OnHide();
  // Also on a repeated hide; but never before a first show, which would unparent the counter.
  Home::ReturnCoinCounter(_lastParent);
  MRECCollapManager::Instance()->ShowCollap();
}

void NotEnoughMoneyPopup::OnCoinCompleted() { Hide(); }

void NotEnoughMoneyPopup::OnClose() {
  Framework::AudioHelper::PlaySound(ESound::click);
  Hide();
}

void NotEnoughMoneyPopup::OnPurchase() {
  Framework::AudioHelper::PlaySound(ESound::click);
  AdsManager* ads = AdsManager::instance.get();
  // Without an ads manager the press only clicks, and the popup stays open.
  if (!ads) return;
  // The reward may arrive after the popup is gone: check it before touching it.
  ads->ShowRewardVideo(
      [self = Ref<NotEnoughMoneyPopup>(this)] {
        // The coins are collected even if the popup is gone, since only the calls on the popup
        // depend on `self`. Hide is requested both after this call and when the flight completes,
        // so hiding has to tolerate a repeat.
        MoneyManager::Instance()->CollectMoney(kRewardCoins, kFlightCoins, [self] {
          if (self) self->OnCoinCompleted();
        });
        if (self) self->Hide();
      },
      "");
}

// With no manager to route the hide, OnHide is called directly so that the counter and the ad are
// still restored.
void NotEnoughMoneyPopup::Hide() {
  if (UiManager)
    UiManager->HidePopup<NotEnoughMoneyPopup>();
  else
    OnHide();
}
