/*
 * Turns button presses into signals or popups and animates the controls around them. Ordering,
 * paying, closing and both quit answers go through AdServices::Gate().ShowAdUnit, with their real
 * effect in the callback handed to it. Callbacks that touch a screen or popup hold an eng::Ref and
 * check it, because the object may be gone when they run. Slides, notices and the quit panel tag
 * their tweens with a target, so an old animation can be stopped before a new one starts. OnInit
 * has to come before OnShow, as it connects the buttons and sends the controls to their hidden
 * places.
 */
#include "game/live/supermarket/store.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/physics2d.h"
#include "engine/platform/random.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/tween/tween_ui.h"
#include "game/ads/ads_manager.h"
#include "game/ads/mrec_collap/mrec_collap_manager.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/audio/vibration.h"
#include "game/core/config/game_config.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/core/loading/scene_loader.h"
#include "game/core/money/money_manager.h"
#include "game/core/service_locator.h"
#include "game/core/services/ads_bridge.h"
#include "game/framework/helper.h"
#include "game/home/common/not_enough_money_popup.h"
#include "game/live/supermarket/checkout.h"
#include "game/live/supermarket/eating_show.h"
#include "uikit/ui_build.h"
#include "uikit/wiring.h"

namespace Supermarket {

using Framework::AudioHelper;
using Games::GameConfig;

// The store's screens and popups: notices, the market button, the shopping and door screens
// and the quit popup. The world objects of the store are in store.cpp.
namespace {

void Click() { AudioHelper::PlaySound(ESound::click); }
void ShowCollap() { MRECCollapManager::Instance()->ShowCollap(); }
void GoHome() { ServiceLocator::Global()->Get<SceneLoader>()->FadeIn(GameConfig::HomeScene); }

// Without a y the current one is kept: from (70, -40), a SlideX to -100 aims for (-100, -40).
// Tweens are stopped per rectangle, not per axis, so a second slide on the same rectangle ends the
// first even if it moves the other way.
void SlideTo(eng::RectTransform* rt, float x, std::optional<float> y, float seconds,
             eng::Ease ease) {
  if (!rt) return;
  eng::Vector2 to{x, y.value_or(rt->anchoredPosition().y)};
  // Otherwise a hide and a show started close together would both write the position.
  // StoreScreen::OnInit followed at once by OnShow is such a pair.
  eng::Tweens::Kill(rt);
  eng::DOAnchorPos(rt, to, seconds).SetEase(ease).SetTarget(rt);
}
void SlideX(eng::RectTransform* rt, float x, float seconds, eng::Ease ease) {
  if (rt) SlideTo(rt, x, std::nullopt, seconds, ease);
}
void SlideY(eng::RectTransform* rt, float y, float seconds, eng::Ease ease) {
  if (rt) SlideTo(rt, rt->anchoredPosition().x, y, seconds, ease);
}

}  // namespace

// ---- NotiCanvas ----

void NotiCanvas::Awake() {
  // Has to be read before the first Show moves the rectangle, since each rise starts from this
  // value.
  if (eng::RectTransform* rt = _rectTransform.get()) _cachedAnchorPosition = rt->anchoredPosition();
  if (eng::CanvasGroup* g = _canvasGroup.get()) g->alpha = 0;
}

void NotiCanvas::Show(float duration, std::function<void()> onCompleted) {
  if (_isShowing) return;
  eng::CanvasGroup* group = _canvasGroup.get();
  eng::RectTransform* rt = _rectTransform.get();
  if (!group || !rt) return;
  _isShowing = true;
  group->alpha = 1;
  // The fade and the rise share one target, so ResetItem can stop both with a single Kill. They
  // also share one duration, so a completion handler on the rise is enough.
  eng::DOFade(group, 0, duration).SetTarget(this);
  eng::Ref<NotiCanvas> self = this;
  eng::DOAnchorPos(rt, _cachedAnchorPosition + eng::Vector2{0, kRise}, duration)
      .SetTarget(this)
      .OnComplete([self, done = std::move(onCompleted)] {
        NotiCanvas* n = self.get();
        if (!n) return;
        // Comes before done, so _isShowing is already false and the callback may start another
        // Show. In the reverse order that Show would be ignored.
        n->ResetItem();
        if (done) done();
      });
}

void NotiCanvas::ResetItem() {
  // The tweens go first; one left running would overwrite the alpha and position set below.
  eng::Tweens::Kill(this);
  if (eng::CanvasGroup* g = _canvasGroup.get()) g->alpha = 0;
  if (eng::RectTransform* rt = _rectTransform.get())
    rt->set_anchoredPosition(_cachedAnchorPosition);
  _isShowing = false;
}

// ---- MarketButton ----

void MarketButton::OnEnable() {
  if (eng::Button* b = _button.get())
    _listening = b->onClick.AddListener(this, [this] { OnSelectedButtonClicked(); });
}

// Changes the picture and the click filter, not whether the engine button can be pressed. If the
// button or its Image is missing, only the picture is skipped and the flag is still set.
void MarketButton::EnableState(bool enable) {
  _enableToClick = enable;
  if (eng::Button* b = _button.get())
    if (auto* image = b->GetComponent<eng::Image>())
      image->set_sprite(enable ? _onSprite : _offSprite);
}

void MarketButton::OnSelectedButtonClicked() {
  if (_enableToClick) onClick.Emit();
}

// ---- StoreScreen ----

void StoreScreen::OnInit(UIManager* manager) {
  ScreenBase::OnInit(manager);
  // Names the references that this class uses without a null check, so it stays ahead of the
  // listeners. Of the sliding rectangles only _moneyRectTransform is listed, as the slides
  // tolerate an empty one.
  GameScenes::CheckWired(TypeName(), {{"_itemCountText", _itemCountText},
                                      {"_priceText", _priceText},
                                      {"_leftButton", _leftButton},
                                      {"_rightButton", _rightButton},
                                      {"_confirmOrderButton", _confirmOrderButton},
                                      {"_confirmBuyButton", _confirmBuyButton},
                                      {"_closeButton", _closeButton},
                                      {"_bottomPanel", _bottomPanel},
                                      {"_cartFullNotiCanvas", _cartFullNotiCanvas},
                                      {"_moneyRectTransform", _moneyRectTransform}});
  _leftButton->onClick.AddListener(this, [this] {
    Click();
    OnMoveLeftClicked.Emit();
  });
  _rightButton->onClick.AddListener(this, [this] {
    Click();
    OnMoveRightClicked.Emit();
  });
  // Connected to the MarketButton signal, not to the engine button inside it, so a press while
  // disabled does not reach OnConfirmOrder.
  _confirmOrderButton->onClick.Connect(this, [this] { OnConfirmOrder(); });
  _confirmBuyButton->onClick.Connect(this, [this] { OnConfirmBuy(); });
  _closeButton->onClick.AddListener(this, [this] { OnClose(); });
  _confirmBuyButton->gameObject()->SetActive(false);
  // Sends the controls to their hidden places, so OnShow has somewhere to slide them in from.
  OnHideButtons(kHideSeconds);
}

void StoreScreen::OnShow() {
  ScreenBase::OnShow();
  // The screen does not know what is in the basket, so the button starts disabled and waits for a
  // later call to enable it.
  EnableConfirmOrderButton(false);
  OnShowButtons(kShowSeconds);
}

// These goals pair with those in OnShowButtons: the left button goes to x -100 here and to x 70
// there. Moving a control in the layout means looking at both numbers.
void StoreScreen::OnHideButtons(float d) {
  eng::Ease e = eng::Ease::InBack;
  SlideX(_leftButtonRectTransform.get(), -100, d, e);
  SlideX(_rightButtonRectTransform.get(), 180, d, e);
  SlideX(_itemCounterRectTransform.get(), -400, d, e);
  SlideX(_totalPriceRectTransform.get(), -400, d, e);
  SlideY(_closeButtonTransform.get(), 150, d, e);
  SlideY(_moneyRectTransform.get(), 100, d, e);
}

void StoreScreen::OnShowButtons(float d) {
  eng::Ease e = eng::Ease::OutBack;
  SlideX(_leftButtonRectTransform.get(), 70, d, e);
  SlideX(_rightButtonRectTransform.get(), -10, d, e);
  SlideX(_itemCounterRectTransform.get(), 40, d, e);
  SlideX(_totalPriceRectTransform.get(), 40, d, e);
  SlideY(_closeButtonTransform.get(), -40, d, e);
  SlideY(_moneyRectTransform.get(), -100, d, e);
}

void StoreScreen::SetActiveShoppingUI(bool active) { _bottomPanel->SetActive(active); }

// The reset is needed because Show ignores calls while a notice is running. With it, a repeated
// call restarts the notice from its resting place at full alpha.
void StoreScreen::ShowCartFullNotification(float duration) {
  NotiCanvas* n = _cartFullNotiCanvas.get();
  n->ResetItem();
  n->Show(duration);
}

// Switching on grows the button from nothing and also enables it, because a MarketButton starts
// disabled and would ignore presses even when visible. Switching off is immediate, without
// animation.
void StoreScreen::SetActiveBuyButton(bool active) {
  MarketButton* buy = _confirmBuyButton.get();
  buy->gameObject()->SetActive(active);
  if (!active) return;
  eng::Transform* t = buy->transform();
  t->set_localScale(eng::Vector3::zero());
  eng::DOScale(t, 1.0f, kShowSeconds).SetTarget(t);
  buy->EnableState(true);
}

// A count of 3 reads "3/5"; the 5 is fixed text.
void StoreScreen::SetItemCounter(int count) { _itemCountText->text = std::to_string(count) + "/5"; }

void StoreScreen::SetPrice(int price) { _priceText->text = std::to_string(price); }

void StoreScreen::EnableConfirmOrderButton(bool enable) {
  // Once the order is placed, later requests to enable the button still leave it disabled.
  _confirmOrderButton->EnableState(enable && !_ordered);
}

void StoreScreen::OnConfirmOrder() {
  if (_ordered) return;
  // Set before the gate, not in its callback, so a second press while the ad unit is up stops at
  // the check above.
  _ordered = true;
  EnableConfirmOrderButton(false);
  Click();
  eng::Ref<StoreScreen> self = this;
  AdServices::Gate().ShowAdUnit(
      [self] {
        StoreScreen* s = self.get();
        if (!s) return;
        // The panel is hidden before the signal goes out, so a listener that changes the panel has
        // the last word.
        s->SetActiveShoppingUI(false);
        s->OnOrderButtonClicked.Emit();
      },
      kOrderPlacement);
}

void StoreScreen::OnConfirmBuy() {
  if (_bought) return;
  _bought = true;
  // The button stays visible in its disabled look until the gate's callback deactivates the whole
  // object.
  _confirmBuyButton->EnableState(false);
  AudioHelper::PlaySound(ESound::jelly_purchase_success);
  eng::Ref<StoreScreen> self = this;
  AdServices::Gate().ShowAdUnit(
      [self] {
        StoreScreen* s = self.get();
        if (!s) return;
        if (MarketButton* buy = s->_confirmBuyButton.get()) buy->gameObject()->SetActive(false);
        s->OnBuyButtonClicked.Emit();
        ShowCollap();
      },
      kBuyPlacement);
}

// Has no once-only flag, unlike ordering and paying, so a player who chose to stay can press close
// again.
void StoreScreen::OnClose() {
  Click();
  eng::Ref<StoreScreen> self = this;
  AdServices::Gate().ShowAdUnit(
      [self] {
        StoreScreen* s = self.get();
        if (!s || !s->UiManager) return;
        s->UiManager->ShowPopup<QuitPopup>();
        MRECCollapManager::Instance()->HideAndStopCollap();
        if (AdsManager* ads = AdsManager::instance.get()) ads->ShowMRECsBottom();
      },
      kOrderPlacement);
}

// ---- DoorScreen ----

void DoorScreen::OnInit(UIManager* manager) {
  ScreenBase::OnInit(manager);
  GameScenes::CheckWired(TypeName(), {{"_openDoorButton", _openDoorButton}});
  _openDoorButton->onClick.AddListener(this, [this] {
    // Switched off before the signal, so a quick second tap cannot ask for the door again.
    _openDoorButton->gameObject()->SetActive(false);
    OnOpenDoorAction.Emit();
  });
}

// ---- QuitPopup ----

namespace ui = GameScenes::ui;

// The component sits on the full-size root while _panel is the inner box, so the scaling in OnShow
// leaves the dark backdrop at full size. All three references are filled before returning, ready
// for the check in OnInit.
QuitPopup* QuitPopup::Build(eng::Transform* parent) {
  eng::RectTransform* root = ui::Full(parent, "QuitPopup");
  root->gameObject()->AddComponent<eng::CanvasGroup>();
  ui::AddImage(root, "", {0, 0, 0, 0.6f});
  eng::RectTransform* panel =
      ui::Rect(root, {.name = "QuitPanel", .size = {820, 620}, .sprite = "market/popup"});
  ui::Label(panel, {.name = "QuitTitle", .pos = {0, 170}, .size = {720, 120}},
            {.text = "Leave the store?", .fontSize = 60, .bold = true});
  ui::Label(panel, {.name = "QuitText", .pos = {0, 50}, .size = {720, 100}},
            {.text = "Your basket stays here.", .fontSize = 40});
  auto* p = root->gameObject()->AddComponent<QuitPopup>();
  p->_panel = panel;
  p->_yesButton = ui::Button(panel, {.name = "QuitYesButton",
                                     .pos = {-190, -170},
                                     .size = {320, 130},
                                     .sprite = "market/button_red",
                                     .label = "Leave",
                                     .fontSize = 48});
  p->_noButton = ui::Button(panel, {.name = "QuitNoButton",
                                    .pos = {190, -170},
                                    .size = {320, 130},
                                    .sprite = "market/button_green",
                                    .label = "Stay",
                                    .fontSize = 48});
  return p;
}

void QuitPopup::OnInit(UIManager* manager) {
  PopupBase::OnInit(manager);
  GameScenes::CheckWired(
      TypeName(), {{"_panel", _panel}, {"_yesButton", _yesButton}, {"_noButton", _noButton}});
  _yesButton->onClick.AddListener(this, [this] {
    if (_answered) return;
    _answered = true;
    Click();
    AdServices::Gate().ShowAdUnit(
        [] {
          // Captures nothing: going home needs only global services, so it works even if the popup
          // is gone by then. The No answer has to hide the popup and therefore checks a Ref.
          GoHome();
          ShowCollap();
        },
        "yes_click");
  });
  _noButton->onClick.AddListener(this, [this] {
    if (_answered) return;
    _answered = true;
    Click();
    eng::Ref<QuitPopup> self = this;
    AdServices::Gate().ShowAdUnit(
        [self] {
          if (QuitPopup* p = self.get()) p->OnHide();
          ShowCollap();
        },
        "no_click");
  });
}

void QuitPopup::OnShow() {
  PopupBase::OnShow();
  _answered = false;
  eng::RectTransform* panel = _panel.get();
  // A growth left from an earlier showing would compete with the new one for the scale, so it is
  // stopped before the panel is set to zero.
  eng::Tweens::Kill(panel);
  panel->set_localScale(eng::Vector3::zero());
  eng::DOScale(panel, 1.0f, 0.35f).SetEase(eng::Ease::OutBack).SetTarget(panel);
}

}  // namespace Supermarket
