#include "game/home/daily/daily_login_popup.h"

#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/canvas.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/audio/vibration.h"
#include "game/core/money/money_manager.h"

namespace {

constexpr int kClaimVibrateMs = 100;

void SetShown(eng::Component* c, bool shown) {
  if (c) c->gameObject()->SetActive(shown);
}
void SetShown(eng::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

eng::RectTransform* Element(const char* name, eng::Transform* parent, eng::Vector2 size,
                            eng::Vector2 pos) {
  eng::RectTransform* rt = eng::UI::CreateElement(name, parent);
  rt->set_sizeDelta(size);
  rt->set_anchoredPosition(pos);
  return rt;
}

eng::Text* Label(eng::Transform* parent, const std::string& text, int size, eng::Vector2 pos) {
  auto* label = Element("Text", parent, {200, 60}, pos)->gameObject()->AddComponent<eng::Text>();
  label->text = text;
  label->fontSize = size;
  label->alignment = eng::TextAnchor::MiddleCenter;
  label->raycastTarget = false;
  return label;
}

eng::Button* MakeButton(const char* name, eng::Transform* parent, eng::Vector2 size,
                        eng::Vector2 pos, const std::string& text) {
  eng::RectTransform* rt = Element(name, parent, size, pos);
  rt->gameObject()->AddComponent<eng::Image>()->color = {0.25f, 0.7f, 0.35f, 1};
  auto* button = rt->gameObject()->AddComponent<eng::Button>();
  Label(rt, text, 48, {0, 0});
  return button;
}

}  // namespace

DailyLoginPopup* DailyLoginPopup::Build(eng::Transform* parent,
                                        std::shared_ptr<DailyMission::DailyConfig> config,
                                        std::shared_ptr<DailyMission::DailyItemConfig> look) {
  eng::RectTransform* root = eng::UI::CreateElement("DailyLoginPopup", parent);
  root->StretchToParent();
  eng::GameObject* go = root->gameObject();
  go->SetActive(false);  // the click bindings are made once the widgets exist
  auto* group = go->AddComponent<eng::CanvasGroup>();
  eng::RectTransform* panel = Element("Panel", root, {960, 1300}, {0, 0});
  panel->gameObject()->AddComponent<eng::Image>()->color = {1, 0.95f, 0.85f, 1};

  auto* popup = go->AddComponent<DailyLoginPopup>();
  popup->CanvasGroup = group;
  popup->_panel = panel;
  popup->_dailyConfig = config;
  popup->_dailyLoginController = go->AddComponent<DailyReward::DailyLoginController>();

  const int days = config ? static_cast<int>(config->Contents.size()) : 0;
  for (int i = 0; i < days; ++i) {
    const bool special = i == days - 1;
    eng::Vector2 pos = special
                           ? eng::Vector2{0, -330}
                           : eng::Vector2{-300.0f + 200.0f * (i % 4), 330.0f - 260.0f * (i / 4)};
    eng::RectTransform* tile =
        Element(special ? "SpecialDay" : "Day", panel,
                special ? eng::Vector2{760, 220} : eng::Vector2{180, 240}, pos);
    auto* background = tile->gameObject()->AddComponent<eng::Image>();
    DailyMission::DailyItemBase* item = nullptr;
    if (special) {
      auto* s = tile->gameObject()->AddComponent<DailyReward::SpecialDayItem>();
      s->_iconImage =
          Element("Icon", tile, {160, 160}, {0, -10})->gameObject()->AddComponent<eng::Image>();
      item = s;
    } else {
      auto* n = tile->gameObject()->AddComponent<DailyMission::NormalDayItem>();
      n->_iconGoldImage =
          Element("Gold", tile, {120, 120}, {0, 0})->gameObject()->AddComponent<eng::Image>();
      n->_iconItemImage =
          Element("Item", tile, {120, 120}, {0, 0})->gameObject()->AddComponent<eng::Image>();
      n->_coinText = Label(tile, "", 36, {0, -85});
      item = n;
    }
    item->Config = look;
    item->PanelImage = background;
    item->DayText = Label(tile, "", 36, {0, 90});
    popup->_dailyItems.emplace_back(item);
  }

  popup->_claimButton = MakeButton("ClaimButton", panel, {420, 140}, {0, -540}, "Claim");
  eng::RectTransform* unClaim = Element("UnClaim", panel, {420, 140}, {0, -540});
  unClaim->gameObject()->AddComponent<eng::Image>()->color = {0.6f, 0.6f, 0.6f, 1};
  popup->_unClaimGo = unClaim->gameObject();
  popup->_closeButton = MakeButton("CloseButton", panel, {110, 110}, {430, 600}, "X");
  popup->_handGo = Element("Hand", panel, {140, 140}, {120, -620})->gameObject();
  SetShown(popup->_handGo.get(), false);
  group->alpha = 0;
  group->interactable = false;
  group->blocksRaycasts = false;
  go->SetActive(true);
  return popup;
}

DailyLoginPopup* DailyLoginPopup::ShowTutorial(bool value) {
  SetShown(_handGo.get(), value);
  // The lock ends with the claim; with nothing to claim it would never end, so close stays.
  const bool locked = value && _dailyLoginController && _dailyLoginController->IsEnable();
  SetShown(_closeButton.get(), !locked);
  return this;
}

DailyLoginPopup* DailyLoginPopup::RegisterCloseCallback(std::function<void()> action) {
  _onClosePopupAction = std::move(action);
  return this;
}

void DailyLoginPopup::OnEnable() {
  if (_claimButton)
    claimClick_ = _claimButton->onClick.AddListener(this, [this] { OnClaimButtonHandler(); });
  if (_closeButton)
    closeClick_ = _closeButton->onClick.AddListener(this, [this] { OnCloseButtonClicked(); });
}

void DailyLoginPopup::OnDisable() {
  claimClick_.Disconnect();
  closeClick_.Disconnect();
}

void DailyLoginPopup::OnInit(UIManager* manager) {
  PopupBase::OnInit(manager);
  SetUpData();
  RefreshStatus();
  if (_dailyLoginController) _dailyLoginController->_maxDay = static_cast<int>(_dailyItems.size());
}

void DailyLoginPopup::OnShow() {
  PopupBase::OnShow();
  RefreshStatus();
  if (_panel) {
    eng::Tweens::Kill(_panel.get());
    _panel->set_localScale({0, 0, 0});
    eng::DOScale(_panel.get(), 1.0f, kPanelShowSeconds).SetEase(eng::Ease::OutBack);
  }
  SetClaimable(_dailyLoginController && _dailyLoginController->IsEnable());
  MoneyManager::Instance()->SetCurrentParent(transform())->UpdateParent();
}

void DailyLoginPopup::OnHide() {
  PopupBase::OnHide();
  CheckNotification();
  if (UiManager) {
    if (ScreenBase* home = UiManager->ScreenByKey(kHomeScreenKey))
      MoneyManager::Instance()->SetCurrentParent(home->transform())->UpdateParent();
  }
  if (_onClosePopupAction) {
    auto action = std::move(_onClosePopupAction);
    _onClosePopupAction = nullptr;
    eng::Guarded("DailyLoginPopup close callback", action);
  }
}

void DailyLoginPopup::SetUpData() {
  for (size_t i = 0; i < _dailyItems.size(); ++i)
    if (_dailyItems[i])
      _dailyItems[i]->OnInit(static_cast<int>(i), _dailyConfig, _dailyLoginController.get());
}

void DailyLoginPopup::RefreshStatus() {
  for (auto& item : _dailyItems)
    if (item) item->OnRefresh();
  SetClaimable(_dailyLoginController && _dailyLoginController->IsEnable());
}

void DailyLoginPopup::SetClaimable(bool claimable) {
  SetShown(_claimButton.get(), claimable);
  SetShown(_unClaimGo.get(), !claimable);
}

void DailyLoginPopup::CheckNotification() {
  SetShown(_notificationGo.get(), _dailyLoginController && _dailyLoginController->IsEnable());
}

void DailyLoginPopup::ClaimReward(int index) {
  if (index < 0 || index >= static_cast<int>(_dailyItems.size()) || !_dailyItems[index]) return;
  _dailyItems[index]->OnReward();
}

void DailyLoginPopup::OnClaimButtonHandler() {
  // Guarded here, not only by the button's visibility: a second run the same day pays nothing.
  if (!_dailyLoginController || !_dailyLoginController->IsEnable()) return;
  Vibration::Vibrate(kClaimVibrateMs);
  Framework::AudioHelper::PlaySound(ESound::click);
  SetShown(_closeButton.get(), true);
  ClaimReward(_dailyLoginController->GetLoginDayIndex());
  _dailyLoginController->SaveLoginData();
  RefreshStatus();
}

void DailyLoginPopup::OnCloseButtonClicked() {
  Framework::AudioHelper::PlaySound(ESound::click);
  OnHide();
}
