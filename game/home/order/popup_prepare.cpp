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

namespace Home {

namespace {
eng::Text* NewText(const char* name, eng::Transform* parent) {
  return eng::UI::CreateElement(name, parent)->gameObject()->AddComponent<eng::Text>();
}
}  // namespace

PopupPrepare* PopupPrepare::Build(eng::Transform* parent) {
  eng::RectTransform* root = eng::UI::CreateElement("PopupPrepare", parent);
  root->gameObject()->AddComponent<eng::CanvasGroup>();
  auto* p = root->gameObject()->AddComponent<PopupPrepare>();
  eng::RectTransform* play = eng::UI::CreateElement("ButtonPlay", root);
  p->_playButtonImage = play->gameObject()->AddComponent<eng::Image>();
  p->_playButton = play->gameObject()->AddComponent<eng::Button>();
  p->_txtPlayButton = NewText("Text", play);
  eng::RectTransform* off = eng::UI::CreateElement("Off", play);
  p->_playButtonOffGo = off->gameObject();
  p->_txtPlayButtonOff = NewText("Text", off);
  p->_missionPanel = Games::Mission::MissionPanel::Build(root);
  return p;
}

bool PopupPrepare::IsDalgona() const {
  return ServiceLocator::Global()->Get<GameSession>()->FoodType == EFoodType::Dalgona;
}

void PopupPrepare::OnInit(UIManager* manager) {
  PopupBase::OnInit(manager);
  if (_playButton) _playButton->onClick.AddListener([this] { OnButtonPlayClicked(); });
  _inGameMission = ServiceLocator::Global()->Get<InGameMission>();
}

void PopupPrepare::OnShow() {
  if (_profilePanel) _profilePanel->SetActive(true);
  if (_playButtonOffGo) _playButtonOffGo->SetActive(true);
  if (_missionPanel) _missionPanel->Hide();
  if (_playButton) _playButton->interactable = false;
  PopupBase::OnShow();

  if (_commentHandler) _commentHandler->StartComment();
  _showingComment = true;
  eng::StartRoutine(this, SpawnComment());

  const std::string label = eng::KeyText::Localize(IsDalgona() ? "Make Dalgona" : "Make Jelly");
  if (_txtPlayButton) _txtPlayButton->text = label;
  if (_txtPlayButtonOff) _txtPlayButtonOff->text = label;

  // Runs on even if the popup is hidden meanwhile: the order belongs to the next game.
  eng::Delayed::Call(this, kOrderDelay, [this] { DrawOrder(); });
}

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
  order->Setup();
  order->ViewerName = name;
  order->ViewerAvatar = avatar;

  const bool dalgona = IsDalgona();
  std::vector<const eng::Sprite*> pictures;
  if (dalgona)
    pictures = {order->GetFoodInfoData("Dalgona")};
  else
    pictures = {order->GetFoodInfoData("Liquid"), order->GetFoodInfoData("Topping"),
                order->GetFoodInfoData("Blink")};
  if (!_missionPanel) return;
  _missionPanel->SetUpData(avatar, name, dalgona ? EFoodType::Dalgona : EFoodType::Jelly, pictures,
                           kCardReward);
  _missionPanel->ShowUp([this] {
    if (_playButton) _playButton->interactable = true;
    StartButtonPlayAnim();
    if (_playButtonOffGo) _playButtonOffGo->SetActive(false);
  });
}

void PopupPrepare::OnHide() {
  PopupBase::OnHide();
  _showingComment = false;
}

eng::Routine PopupPrepare::SpawnComment() {
  while (_showingComment) {
    co_await eng::WaitForSeconds(CommentHandler::kSpawnCommentTimer);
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
  ServiceLocator::Global()->Get<SceneLoader>()->FadeIn(
      IsDalgona() ? Games::GameConfig::DalgonaScene : Games::GameConfig::JellyGameScene);
}

void PopupPrepare::StopButtonPlayAnim() {
  if (!_playButton) return;
  eng::Transform* t = _playButton->transform();
  eng::Tweens::Kill(t);
  t->set_localScale(eng::Vector3::one());
}

void PopupPrepare::StartButtonPlayAnim() {
  StopButtonPlayAnim();
  if (!_playButton) return;
  eng::DOScale(_playButton->transform(), 1.1f, Games::GameConfig::DefaultDuration)
      .SetEase(eng::Ease::InOutSine)
      .SetLoops(-1, eng::LoopType::Yoyo);
}

void PopupPrepare::StartButtonPlayClickEffect() {
  StopButtonPlayAnim();
  if (!_playButton) return;
  eng::DOPunchScale(_playButton->transform(), {0.1f, 0.1f, 0.1f}, 0.2f, 10, 1);
}

}  // namespace Home
