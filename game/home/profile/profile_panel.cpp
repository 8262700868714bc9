/*
 * Builds and refreshes the home's profile header. Build creates the parts under one root; OnInit
 * checks them and ties the two buttons to popups that the given UIManager opens by key. The panel
 * does not listen to the profile's signals, so a caller such as the rename popup has to run the
 * matching Update method after a change. Name, level and progress come from ProfileManager, the
 * avatar from GameSession.
 */
#include "game/home/profile/profile_panel.h"

#include "engine/core/log.h"
#include "engine/localization/localization.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_ui.h"
#include "game/core/service_locator.h"
#include "game/core/session/game_session.h"
#include "uikit/ui_build.h"
#include "uikit/wiring.h"

namespace ui = GameScenes::ui;

// Fills only the first "$"; a translation without one is returned as it is. For level 7, "Level $"
// becomes "Level 7".
std::string LocalizedLevelText(int level) {
  std::string text = eng::KeyText::Localize("Level $");
  if (auto at = text.find('$'); at != std::string::npos) text.replace(at, 1, std::to_string(level));
  return text;
}

ProfilePanel* ProfilePanel::Build(eng::Transform* parent) {
  eng::RectTransform* root = ui::Rect(parent, {.name = "ProfilePanel"});
  auto* p = root->gameObject()->AddComponent<ProfilePanel>();
  p->_avatarImage = ui::Part<eng::Image>(root, "Avatar");
  p->_nameText = ui::Part<eng::Text>(root, "Name");
  p->_levelText = ui::Part<eng::Text>(root, "Level");
  p->_levelProgressImage = ui::Part<eng::Image>(root, "LevelProgress");
  // UpdateProgress drives the bar through fillAmount, which needs the Filled image type.
  p->_levelProgressImage->type = eng::ImageType::Filled;
  p->_changeNameButton = ui::PlainButton(root, "ButtonChangeName");
  p->_profileButton = ui::PlainButton(root, "ButtonProfile");
  return p;
}

Profile::ProfileManager* ProfilePanel::Manager() {
  return ServiceLocator::Global()->Get<Profile::ProfileManager>();
}

void ProfilePanel::OnInit(UIManager* manager) {
  _uiManager = manager;
  GameScenes::CheckWired(TypeName(), {{"Avatar", _avatarImage},
                                          {"Name", _nameText},
                                          {"Level", _levelText},
                                          {"LevelProgress", _levelProgressImage},
                                          {"ButtonChangeName", _changeNameButton},
                                          {"ButtonProfile", _profileButton}});
  _changeNameButton->onClick.AddListener([this] {
    if (_uiManager) _uiManager->ShowPopupByKey(kRenamePopupKey);
  });
  _profileButton->onClick.AddListener([this] {
    if (_uiManager) _uiManager->ShowPopupByKey(kProfilePopupKey);
  });
  _rectTransform = GetComponent<eng::RectTransform>();
}

ProfilePanel* ProfilePanel::UpdateName() {
  _nameText->text = Manager()->User.Name;
  return this;
}

ProfilePanel* ProfilePanel::UpdateLevel() {
  _levelText->text = LocalizedLevelText(Manager()->User.Level);
  return this;
}

ProfilePanel* ProfilePanel::UpdateProgress() {
  auto* pm = Manager();
  // The share of the current level's requirement: with the default 50 per level, 50 points at
  // level 2 give 50 / 100 = 0.5. The level must stay above 0, or the divisor is 0.
  _levelProgressImage->fillAmount =
      pm->User.ExperiencePoint / static_cast<float>(pm->GetRequirementExperiencePoint());
  return this;
}

ProfilePanel* ProfilePanel::UpdateAvatar() {
  GameSession* session = nullptr;
  // Without a registered session the picture stays as it is.
  if (ServiceLocator::Global()->TryGet(session)) _avatarImage->set_sprite(session->Avatar);
  return this;
}

void ProfilePanel::OnChangeAnchorPositionY(float delay, float duration, int target, eng::Ease ease,
                                           std::function<void()> onComplete) {
  // OnInit caches the rect; a slide asked for earlier looks the component up here. With no rect at
  // all the method returns and onComplete is not called.
  eng::RectTransform* rt =
      _rectTransform ? _rectTransform.get() : GetComponent<eng::RectTransform>();
  if (!rt) return;
  // A slide still running would keep pulling the same rect towards its old target.
  eng::Tweens::Kill(rt);
  // Only y moves: x keeps the value it has at the time of the call, not the one after the delay.
  eng::Vector2 to{rt->anchoredPosition().x, static_cast<float>(target)};
  eng::DOAnchorPos(rt, to, duration)
      .SetDelay(delay)
      .SetEase(ease)
      .OnComplete([onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
      });
}
