#include "game/home/profile/profile_panel.h"

#include "engine/core/log.h"
#include "engine/localization/localization.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_ui.h"
#include "game/core/service_locator.h"
#include "game/core/session/game_session.h"

std::string LocalizedLevelText(int level) {
  std::string text = eng::KeyText::Localize("Level $");
  if (auto at = text.find('$'); at != std::string::npos) text.replace(at, 1, std::to_string(level));
  return text;
}

ProfilePanel* ProfilePanel::Build(eng::Transform* parent) {
  eng::RectTransform* root = eng::UI::CreateElement("ProfilePanel", parent);
  auto* p = root->gameObject()->AddComponent<ProfilePanel>();
  auto child = [&](const char* name) { return eng::UI::CreateElement(name, root)->gameObject(); };
  p->_avatarImage = child("Avatar")->AddComponent<eng::Image>();
  p->_nameText = child("Name")->AddComponent<eng::Text>();
  p->_levelText = child("Level")->AddComponent<eng::Text>();
  p->_levelProgressImage = child("LevelProgress")->AddComponent<eng::Image>();
  p->_levelProgressImage->type = eng::ImageType::Filled;
  auto* rename = child("ButtonChangeName");
  rename->AddComponent<eng::Image>();
  p->_changeNameButton = rename->AddComponent<eng::Button>();
  auto* profile = child("ButtonProfile");
  profile->AddComponent<eng::Image>();
  p->_profileButton = profile->AddComponent<eng::Button>();
  return p;
}

Profile::ProfileManager* ProfilePanel::Manager() {
  return ServiceLocator::Global()->Get<Profile::ProfileManager>();
}

void ProfilePanel::OnInit(UIManager* manager) {
  _uiManager = manager;
  if (_changeNameButton)
    _changeNameButton->onClick.AddListener([this] {
      if (_uiManager) _uiManager->ShowPopupByKey(kRenamePopupKey);
    });
  if (_profileButton)
    _profileButton->onClick.AddListener([this] {
      if (_uiManager) _uiManager->ShowPopupByKey(kProfilePopupKey);
    });
  _rectTransform = GetComponent<eng::RectTransform>();
}

ProfilePanel* ProfilePanel::UpdateName() {
  if (_nameText) _nameText->text = Manager()->User.Name;
  return this;
}

ProfilePanel* ProfilePanel::UpdateLevel() {
  if (_levelText) _levelText->text = LocalizedLevelText(Manager()->User.Level);
  return this;
}

ProfilePanel* ProfilePanel::UpdateProgress() {
  auto* pm = Manager();
  if (_levelProgressImage)
    _levelProgressImage->fillAmount =
        pm->User.ExperiencePoint / static_cast<float>(pm->GetRequirementExperiencePoint());
  return this;
}

ProfilePanel* ProfilePanel::UpdateAvatar() {
  GameSession* session = nullptr;
  if (_avatarImage && ServiceLocator::Global()->TryGet(session))
    _avatarImage->set_sprite(session->Avatar);
  return this;
}

void ProfilePanel::OnChangeAnchorPositionY(float delay, float duration, int target, eng::Ease ease,
                                           std::function<void()> onComplete) {
  eng::RectTransform* rt =
      _rectTransform ? _rectTransform.get() : GetComponent<eng::RectTransform>();
  if (!rt) return;
  eng::Tweens::Kill(rt);
  eng::Vector2 to{rt->anchoredPosition().x, static_cast<float>(target)};
  eng::DOAnchorPos(rt, to, duration)
      .SetDelay(delay)
      .SetEase(ease)
      .OnComplete([onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
      });
}
