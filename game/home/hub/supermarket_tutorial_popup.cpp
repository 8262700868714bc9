/*
 * Presents the supermarket in a panel that grows into view, and runs a registered action when the
 * player presses its button. A caller gets the popup and registers the action; the button's
 * handler then takes that action out, runs it and hides the popup. The bottom ad changes along
 * with it: the collapsible rectangle stops while the popup opens and is asked for again after it
 * closes.
 */
#include "game/home/hub/supermarket_tutorial_popup.h"

#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/canvas.h"
#include "game/ads/ads_manager.h"
#include "game/ads/mrec_collap/mrec_collap_manager.h"
#include "game/core/audio/audio_manager.h"
#include "uikit/ui_build.h"
#include "uikit/wiring.h"

namespace ui = GameScenes::ui;

namespace {
// High on the screen: a medium rectangle covers the bottom while this popup is open.
constexpr eng::Vector2 kPanelPos{0, 300};
}  // namespace

namespace Home {

SupermarketTutorialPopup* SupermarketTutorialPopup::Build(eng::Transform* parent) {
  eng::RectTransform* root = ui::Full(parent, "SupermarketTutorialPopup");
  root->gameObject()->AddComponent<eng::CanvasGroup>();
  ui::AddImage(root, "home/dim");
  eng::RectTransform* panel = ui::Rect(
      root, {.name = "Panel", .pos = kPanelPos, .size = {900, 1000}, .sprite = "home/popup_panel"});
  ui::Label(panel, {.name = "Title", .pos = {0, 400}, .size = {800, 120}},
            {.text = "Supermarket", .fontSize = 64, .bold = true});
  ui::Rect(panel, {.name = "Picture",
                   .pos = {0, 110},
                   .size = {520, 420},
                   .sprite = "home/supermarket_picture",
                   .raycast = false});
  ui::Label(panel, {.name = "Message", .pos = {0, -180}, .size = {800, 140}},
            {.text = "Shop for snacks and eat them on stream!", .fontSize = 44, .bestFit = true});
  auto* p = root->gameObject()->AddComponent<SupermarketTutorialPopup>();
  p->_panel = panel;
  p->_closeButton = ui::Button(panel, {.name = "GoShoppingButton",
                                       .pos = {0, -380},
                                       .size = {480, 150},
                                       .label = "Go shopping",
                                       .fontSize = 48});
  return p;
}

void SupermarketTutorialPopup::OnInit(UIManager* manager) {
  PopupBase::OnInit(manager);
  GameScenes::CheckWired(TypeName(),
                         {{"_closeButton", _closeButton}, {"_panel", _panel}});
  _closeButton->onClick.AddListener(this, [this] { OnCloseButtonClicked(); });
}

void SupermarketTutorialPopup::OnShow() {
  PopupBase::OnShow();
  eng::Tweens::Kill(_panel.get());
  // The scale is reset on each show because the previous show left it at 1, which would leave
  // nothing to grow. OutBack carries the panel slightly past full size before it settles at 1.
  _panel->set_localScale(eng::Vector3{0, 0, 0});
  eng::DOScale(_panel.get(), 1.0f, kGrowSeconds).SetEase(eng::Ease::OutBack);
  // The collapsible rectangle is stopped before the medium one is requested, so the two don't
  // compete for the screen.
  MRECCollapManager::Instance()->HideAndStopCollap();
  if (AdsManager* ads = AdsManager::instance.get()) ads->ShowMRECsBottom();
}

// Holds a single action, so a second registration before the close replaces the first. Returning
// the popup lets the call be chained.
SupermarketTutorialPopup* SupermarketTutorialPopup::RegisterListenOnCloseTrigger(
    std::function<void()> action) {
  _onCloseAction = std::move(action);
  return this;
}

void SupermarketTutorialPopup::OnCloseButtonClicked() {
  Framework::AudioHelper::PlaySound(ESound::click);
  if (auto action = std::move(_onCloseAction)) {
    // A moved-from std::function has no guaranteed state, so the member is emptied explicitly.
    // This happens before the action runs: a further press finds nothing to repeat, and an action
    // that registers a new one doesn't have it wiped afterwards.
    _onCloseAction = nullptr;
    eng::Guarded("SupermarketTutorialPopup close action", action);
  }
  OnHide();
  MRECCollapManager::Instance()->ShowCollap();
}

}  // namespace Home
