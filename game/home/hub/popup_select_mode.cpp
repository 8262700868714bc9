/*
 * Lets the player choose which food the stream will be about, then opens the preparation popup or
 * returns to the home. Build creates the widgets and stores the buttons on the component, and
 * OnInit fetches the session and connects the buttons. Each button handler gives the click
 * feedback, hides this popup and then opens what follows. The choice travels through FoodType in
 * the GameSession, not as an argument. OnShow and OnHide swap the banner for the collapsible
 * rectangle and back, so they have to stay a pair.
 */
#include "game/home/hub/popup_select_mode.h"

#include "engine/ui/canvas.h"
#include "game/ads/ads_manager.h"
#include "game/ads/mrec_collap/mrec_collap_manager.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/audio/vibration_manager.h"
#include "game/core/session/game_session.h"
#include "game/home/common/current_home_screen.h"
#include "game/home/order/popup_prepare.h"
#include "uikit/ui_build.h"
#include "uikit/wiring.h"

namespace ui = GameScenes::ui;

PopupSelectMode* PopupSelectMode::Build(eng::Transform* parent) {
  eng::RectTransform* root = ui::Full(parent, "PopupSelectMode");
  root->gameObject()->AddComponent<eng::CanvasGroup>();
  ui::AddImage(root, "home/dim");
  eng::RectTransform* panel =
      ui::Rect(root, {.name = "Panel", .size = {860, 900}, .sprite = "home/popup_panel"});
  ui::Label(panel, {.name = "Title", .pos = {0, 340}, .size = {760, 120}},
            {.text = "Choose your stream", .fontSize = 56, .bold = true});
  auto* p = root->gameObject()->AddComponent<PopupSelectMode>();
  p->_btnJelly = ui::Button(panel, {.name = "JellyButton",
                                    .pos = {-190, 60},
                                    .size = {340, 340},
                                    .sprite = "home/mode_jelly",
                                    .label = "Jelly",
                                    .fontSize = 52});
  p->_btnDalgona = ui::Button(panel, {.name = "DalgonaButton",
                                      .pos = {190, 60},
                                      .size = {340, 340},
                                      .sprite = "home/mode_dalgona",
                                      .label = "Dalgona",
                                      .fontSize = 52});
  // Above the bottom of the screen, where the collapsible rectangle shows while this is open.
  p->_btnBack = ui::Button(panel, {.name = "BackButton",
                                   .pos = {0, -220},
                                   .size = {360, 130},
                                   .sprite = "home/button_grey",
                                   .label = "Back"});
  return p;
}

void PopupSelectMode::OnInit(UIManager* manager) {
  PopupBase::OnInit(manager);
  GameScenes::CheckWired(TypeName(),
      {{"_btnJelly", _btnJelly}, {"_btnDalgona", _btnDalgona}, {"_btnBack", _btnBack}});
  _gameSession = ServiceLocator::Global()->Get<GameSession>();
  // One lambda serves the three buttons by taking the handler as a member pointer. It clears the
  // listeners first, so running OnInit again leaves one handler per button instead of two that
  // would open the next popup twice.
  auto wire = [this](eng::Ref<eng::Button>& b, void (PopupSelectMode::*fn)()) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(this, [this, fn] { (this->*fn)(); });
  };
  wire(_btnJelly, &PopupSelectMode::ClickJelly);
  wire(_btnDalgona, &PopupSelectMode::ClickDalgona);
  wire(_btnBack, &PopupSelectMode::ClickBack);
}

void PopupSelectMode::OnShow() {
  PopupBase::OnShow();
  if (AdsManager* ads = AdsManager::instance.get()) ads->HideBanner();
  MRECCollapManager::Instance()->ShowCollap();
}

void PopupSelectMode::OnHide() {
  PopupBase::OnHide();
  // Undoes OnShow in reverse: the rectangle goes first, then the banner comes back.
  MRECCollapManager::Instance()->HideAndStopCollap();
  if (AdsManager* ads = AdsManager::instance.get()) ads->ShowBanner();
}

void PopupSelectMode::Click() {
  if (Framework::AudioManager* audio = Framework::AudioManager::Instance())
    audio->PlaySound(ESound::click, 1);
  Framework::VibrationManager::Instance()->Haptic(
      Framework::VibrationManager::EHapticType::LightImpact);
}

void PopupSelectMode::ClickJelly() {
  Click();
  // Set before the next popup opens, so the choice is already in the session when that popup is
  // shown.
  _gameSession->FoodType = EFoodType::Jelly;
  // Hiding comes before ShowPopup. The other way round, the ad calls in OnHide would run after
  // those of the next popup and could undo them.
  OnHide();
  UiManager->ShowPopup<Home::PopupPrepare>();
}

void PopupSelectMode::ClickDalgona() {
  Click();
  _gameSession->FoodType = EFoodType::Dalgona;
  OnHide();
  UiManager->ShowPopup<Home::PopupPrepare>();
  if (Framework::AudioManager* audio = Framework::AudioManager::Instance()) {
    // This choice alone changes the music; the jelly handler leaves the current track as it is.
    // Stopping must come before playing, or it would silence the new track too.
    audio->StopAllMusic();
    audio->PlayMusic(EMusic::bgm_dalgona, 0.6f);
  }
}

void PopupSelectMode::ClickBack() {
  Click();
  OnHide();
  Home::CurrentHomeScreen::Show(UiManager.get());
}
