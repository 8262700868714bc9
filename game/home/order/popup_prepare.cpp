/*
 * Builds and runs the screen shown before a making game: comments keep arriving, an order card
 * pops in, and Play then loads the game. OnShow locks Play, starts the SpawnComment loop and
 * schedules DrawOrder, whose card animation unlocks the button in its completion callback. The
 * session's FoodType, read through IsDalgona, decides the label, the pictures on the card and the
 * scene to load. DrawOrder also writes the viewer and the order into the shared InGameMission.
 */
#include "game/home/order/popup_prepare.h"

#include "engine/localization/localization.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/mrec_collap/mrec_collap_manager.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/audio/vibration.h"
#include "game/core/audio/vibration_manager.h"
#include "game/core/config/game_config.h"
#include "game/core/loading/scene_loader.h"
#include "game/core/service_locator.h"
#include "game/framework/framework_utility.h"
#include "game/home/common/popup_look.h"
#include "uikit/ui_build.h"
#include "uikit/wiring.h"

namespace Home {

namespace ui = GameScenes::ui;

namespace {
void DrawLook(Home::PopupPrepare* p) {
  Home::PopupLook::Backdrop(p);
  // Build puts no Image on the root, so Backdrop has to run before this line for there to be one
  // to tint.
  p->GetComponent<eng::Image>()->color = {1, 1, 1, 0.35f};
  const ui::TextStyle play{.text = "", .fontSize = 60, .color = eng::Color::white(), .bold = true};
  {
    // The first row renames ButtonPlay to PlayButton and the rows after it use the new name in
    // their paths, so it has to stay ahead of them.
    const ui::StyleRow rows[] = {
        {"ButtonPlay",
         {.name = "PlayButton",
          .pos = {0, 300},
          .size = {560, 180},
          .anchor = {0.5f, 0},
          .sprite = "home/button_play"}},
        {"PlayButton/Text", {.size = {520, 160}}, play},
        {"PlayButton/Off", {.size = {560, 180}, .sprite = "home/button_play_off"}},
        {"PlayButton/Off/Text", {.size = {520, 160}}, play},
        {"MissionPanel", {.pos = {0, -300}, .size = {920, 560}, .anchor = {0.5f, 1}}},
        {"MissionPanel/Content", {.size = {920, 560}, .sprite = "home/order_card"}},
        {"MissionPanel/Content/Avatar", {.pos = {40, -40}, .size = {150, 150}, .anchor = {0, 1}}},
        {"MissionPanel/Content/Name",
         {.pos = {210, -40}, .size = {480, 70}, .anchor = {0, 1}},
         ui::TextStyle{.fontSize = 44, .bold = true, .alignment = eng::TextAnchor::MiddleLeft}},
        {"MissionPanel/Content/Reward",
         {.pos = {-40, -40}, .size = {130, 70}, .anchor = {1, 1}},
         ui::TextStyle{.fontSize = 40, .bold = true}},
        {"MissionPanel/Content/JellyPlate",
         {.pos = {0, 40}, .size = {840, 300}, .anchor = {0.5f, 0}, .sprite = "home/plate"}},
        {"MissionPanel/Content/DalgonaPlate",
         {.pos = {0, 40}, .size = {840, 300}, .anchor = {0.5f, 0}, .sprite = "home/plate"}}};
    ui::StyleLook(p->transform(), rows);
  }
  eng::Transform* card = p->_missionPanel->_content.get();
  eng::RectTransform* tag = ui::Rect(card, {.name = "RewardTag",
                                            .pos = {-30, -35},
                                            .size = {220, 80},
                                            .anchor = {1, 1},
                                            .sprite = "home/reward_tag",
                                            .raycast = false});
  // The tag is created as the last child and moved to the index of the reward text. With Avatar at
  // 0, Name at 1 and Reward at 2, the tag takes 2 and the text moves to 3, so the text is drawn
  // over the tag.
  tag->SetSiblingIndex(p->_missionPanel->_rewardText->transform()->GetSiblingIndex());
  ui::Rect(tag, {.name = "Coin",
                 .pos = {14, 0},
                 .size = {56, 56},
                 .anchor = {0, 0.5f},
                 .sprite = "money/coin",
                 .raycast = false});
  for (auto& plate : p->_missionPanel->_plateContentList) {
    // Three jelly pictures need 3 x 220 + 2 x 30 = 720 units, which fits the plate's width of 840.
    ui::Row(plate->GetComponent<eng::RectTransform>(), {.spacing = 30});
    for (auto& picture : plate->ImgList) {
      picture->GetComponent<eng::RectTransform>()->set_sizeDelta({220, 220});
      picture->preserveAspect = true;
    }
  }
}
}  // namespace

PopupPrepare* PopupPrepare::Build(eng::Transform* parent) {
  eng::RectTransform* root = ui::Rect(parent, {.name = "PopupPrepare"});
  root->gameObject()->AddComponent<eng::CanvasGroup>();
  auto* p = root->gameObject()->AddComponent<PopupPrepare>();
  eng::RectTransform* play = ui::Rect(root, {.name = "ButtonPlay"});
  p->_playButtonImage = play->gameObject()->AddComponent<eng::Image>();
  p->_playButton = play->gameObject()->AddComponent<eng::Button>();
  p->_txtPlayButton = ui::Part<eng::Text>(play, "Text");
  // Off is a child of the button placed after its text, so it covers the normal look while it is
  // active.
  eng::RectTransform* off = ui::Rect(play, {.name = "Off"});
  p->_playButtonOffGo = off->gameObject();
  p->_txtPlayButtonOff = ui::Part<eng::Text>(off, "Text");
  p->_missionPanel = Games::Mission::MissionPanel::Build(root);
  // Has to come last, since it reaches into the mission panel and finds the parts by the names
  // given above.
  DrawLook(p);
  return p;
}

// Food types other than Dalgona count as jelly. The session is asked on each call, so a changed
// choice is picked up the next time the popup is shown.
bool PopupPrepare::IsDalgona() const {
  return ServiceLocator::Global()->Get<GameSession>()->FoodType == EFoodType::Dalgona;
}

void PopupPrepare::OnInit(UIManager* manager) {
  PopupBase::OnInit(manager);
  GameScenes::CheckWired(TypeName(), {{"ButtonPlay", _playButton},
                                      {"ButtonPlayImage", _playButtonImage},
                                      {"ButtonPlayText", _txtPlayButton},
                                      {"Off", _playButtonOffGo},
                                      {"OffText", _txtPlayButtonOff},
                                      {"MissionPanel", _missionPanel}});
  _playButton->onClick.AddListener([this] { OnButtonPlayClicked(); });
  _inGameMission = ServiceLocator::Global()->Get<InGameMission>();
}

// Puts the popup back into its waiting state before the base class shows it, so an old card or an
// enabled button is not seen. The card comes after 2 s and takes 0.5 s to pop in, so Play becomes
// usable about 2.5 s after opening.
void PopupPrepare::OnShow() {
  // Only the hub home has a profile panel to bring back; the older home has none.
  if (_profilePanel) _profilePanel->SetActive(true);
  _playButtonOffGo->SetActive(true);
  _missionPanel->Hide();
  _playButton->interactable = false;
  PopupBase::OnShow();

  if (_commentHandler) _commentHandler->StartComment();
  // Set before the routine starts, because SpawnComment tests the flag on entering its loop and
  // would end at once.
  _showingComment = true;
  eng::StartRoutine(this, SpawnComment());

  const std::string label = eng::KeyText::Localize(IsDalgona() ? "Make Dalgona" : "Make Jelly");
  // Both texts get the same label, so the wording does not change when the Off cover goes away.
  _txtPlayButton->text = label;
  _txtPlayButtonOff->text = label;

  // Runs on even if the popup is hidden meanwhile: the order belongs to the next game.
  eng::Delayed::Call(this, kOrderDelay, [this] { DrawOrder(); });
}

// An empty name list gives an empty name, and an empty sprite list gives no avatar; the order is
// drawn all the same. Without a mission it stops after the sound and vibration, so the card does
// not appear and Play stays locked.
void PopupPrepare::DrawOrder() {
  const std::string name = _viewerNameAsset && !_viewerNameAsset->Contents.empty()
                               ? _viewerNameAsset->PickRandomContent()
                               : std::string();
  const eng::Sprite* avatar =
      _viewerAvatarSprites.empty() ? nullptr : FrameWorkUtility::PickRandom(_viewerAvatarSprites);

  Framework::AudioHelper::PlaySound(ESound::jelly_Message);
  Vibration::Vibrate(kMessageVibrationMs);

  InGameMission* order = _inGameMission.get();
  if (!order) return;
  // Setup goes ahead of the lines that store the viewer and look up the pictures, so that these
  // belong to the new order.
  order->Setup();
  order->ViewerName = name;
  order->ViewerAvatar = avatar;

  const bool dalgona = IsDalgona();
  // The positions matter: MissionPanel::SetUpData puts entry 0 in the first picture, 1 in the
  // second and 2 in the third. A null Blink entry is allowed and leaves the third picture
  // transparent.
  std::vector<const eng::Sprite*> pictures;
  if (dalgona)
    pictures = {order->GetFoodInfoData("Dalgona")};
  else
    pictures = {order->GetFoodInfoData("Liquid"), order->GetFoodInfoData("Topping"),
                order->GetFoodInfoData("Blink")};
  _missionPanel->SetUpData(avatar, name, dalgona ? EFoodType::Dalgona : EFoodType::Jelly, pictures,
                           kCardReward);
  // Play is unlocked here and not earlier, so the player sees the complete card before being able
  // to leave.
  _missionPanel->ShowUp([this] {
    _playButton->interactable = true;
    StartButtonPlayAnim();
    _playButtonOffGo->SetActive(false);
  });
}

void PopupPrepare::OnHide() {
  PopupBase::OnHide();
  // Ends the comment loop, which notices the change when its current wait is over.
  _showingComment = false;
}

eng::Routine PopupPrepare::SpawnComment() {
  while (_showingComment) {
    co_await eng::WaitForSeconds(CommentHandler::kSpawnCommentTimer);
    // The popup may have been hidden during the wait, so the flag is tested again before the sound
    // and the comment.
    if (!_showingComment) break;
    Framework::AudioHelper::PlaySound(ESound::comment);
    if (_commentHandler) _commentHandler->SpawnCommentStart();
  }
}

void PopupPrepare::OnButtonPlayClicked() {
  Framework::AudioHelper::PlaySound(ESound::click);
  Framework::VibrationManager::Instance()->Haptic(
      Framework::VibrationManager::EHapticType::LightImpact);
  MRECCollapManager::Instance()->ShowCollap();
  StartButtonPlayClickEffect();
  // The food type is read at the moment of the press and selects one of the two game scenes.
  ServiceLocator::Global()->Get<SceneLoader>()->FadeIn(
      IsDalgona() ? Games::GameConfig::DalgonaScene : Games::GameConfig::JellyGameScene);
}

// The pulse can be stopped at a scale anywhere between 1 and 1.1. Setting the scale back to one
// gives the next animation a fixed start, so the button does not grow with repeated use.
void PopupPrepare::StopButtonPlayAnim() {
  eng::Transform* t = _playButton->transform();
  eng::Tweens::Kill(t);
  t->set_localScale(eng::Vector3::one());
}

void PopupPrepare::StartButtonPlayAnim() {
  StopButtonPlayAnim();
  // Swings between 1 and 1.1 without end (-1 loops) until StopButtonPlayAnim kills it.
  eng::DOScale(_playButton->transform(), 1.1f, Games::GameConfig::DefaultDuration)
      .SetEase(eng::Ease::InOutSine)
      .SetLoops(-1, eng::LoopType::Yoyo);
}

void PopupPrepare::StartButtonPlayClickEffect() {
  // The endless pulse has to go first, or it and the punch would both write the button's scale.
  StopButtonPlayAnim();
  eng::DOPunchScale(_playButton->transform(), {0.1f, 0.1f, 0.1f}, 0.2f, 10, 1);
}

}  // namespace Home
