/*
 * Plays the level-up card as one routine. OnShow starts ShowSequence, which fills in the avatar
 * and level, pops the avatar box, fires the confetti, then waits while the unlocked items appear
 * one by one and finally shows the closing text. OnHide restores the hidden starting state that
 * the sequence builds on. The level comes from the saved profile, so it must already be raised
 * when the card opens.
 */
#include "game/live/livestream/popup_level_up.h"

#include <string>

#include "engine/async/routine.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/config/game_config.h"
#include "game/core/data/data_manager.h"
#include "game/core/decor/decor_data.h"
#include "game/core/loading/scene_loader.h"
#include "game/core/service_locator.h"
#include "game/framework/extensions.h"
#include "game/home/profile/profile_manager.h"
#include "uikit/wiring.h"

namespace Livestream {

using Framework::AudioHelper;
using Games::GameConfig;

ItemGift* ItemGift::SetIcon(const eng::Sprite* icon) {
  if (_icon) _icon->set_sprite(icon);
  return this;
}

// A cell may be started while an earlier punch is still running. Killing that tween and resetting
// the scale to one gives the new punch a clean base; otherwise a half-finished scale could become
// the size it settles at.
ItemGift* ItemGift::StartShowEffect() {
  eng::Transform* t = transform();
  eng::Tweens::Kill(t);
  t->set_localScale(eng::Vector3::one());
  eng::DOPunchScale(t, {kPunch, kPunch, kPunch}, kPunchSeconds, 10, 1);
  return this;
}

void PopupLevelUp::OnInit(UIManager* manager) {
  PopupBase::OnInit(manager);
  GameScenes::CheckWired(TypeName(), {{"_btnClose", _btnClose},
                                      {"_avatarBox", _avatarBox},
                                      {"_textBlank", _textBlank},
                                      {"_avatar", _avatar},
                                      {"_level", _level},
                                      {"_confetti", _confetti},
                                      {"_container", _container}});
  _btnClose->onClick.AddListener(this, [this] { OnButtonCloseClicked(); });
  // Puts the box, text and confetti into their hidden state before the first show.
  OnHide();
}

void PopupLevelUp::OnShow() {
  PopupBase::OnShow();
  AudioHelper::PlaySound(ESound::reward);
  eng::StartRoutine(this, ShowSequence());
}

eng::Routine PopupLevelUp::ShowSequence() {
  const Profile::UserProfile& user = ServiceLocator::Global()->Get<Profile::ProfileManager>()->User;
  auto* decor = DataManager::Instance()->GetAsset<Decor::DecorAsset>();
  auto* avatars = decor ? decor->GetCategoryAssetByIndex(0) : nullptr;
  const Decor::OptionData* option = avatars ? avatars->GetOptionDataByID(user.AvatarId) : nullptr;
  Setup(option ? option->Icon : nullptr, user.Level);
  ShowAvatarBox();
  eng::ParticleSystem* confetti = _confetti.get();
  confetti->gameObject()->SetActive(true);
  confetti->Play();
  // The closing text waits for the last cell and its interval. With no items to show, nothing is
  // awaited and the text appears at once.
  co_await ShowItemUnlocked();
  _textBlank->gameObject()->SetActive(true);
}

void PopupLevelUp::Setup(const eng::Sprite* avatar, int level) {
  _avatar->set_sprite(avatar);
  _level->text = "Lv." + std::to_string(level);
}

// The box grows from nothing to full size, and OutBack carries it slightly past 1 before it
// settles.
void PopupLevelUp::ShowAvatarBox() {
  eng::RectTransform* box = _avatarBox.get();
  box->set_localScale({0, 0, 0});
  eng::Tweens::Kill(box);
  eng::DOScale(box, 1.0f, GameConfig::DefaultDuration).SetEase(eng::Ease::OutBack);
}

// Matches only items whose LevelCost equals the current level. A player who jumps from level 3 to
// 5 sees the level 5 items, not those of level 4.
eng::Routine PopupLevelUp::ShowItemUnlocked() {
  Framework::TranformExtension::DestroyAllChildren(_container.get());
  _itemGifts.clear();
  int level = ServiceLocator::Global()->Get<Profile::ProfileManager>()->User.Level;
  // The icons are gathered before the first wait, so the catalogue lists are not being iterated
  // while the routine is suspended.
  std::vector<const eng::Sprite*> icons;
  for (const auto& source : _catalogueSources)
    if (const Catalogues* lists = source ? source() : nullptr)
      for (const auto& catalogue : *lists)
        if (catalogue)
          for (const auto& item : catalogue->DataList)
            if (item && item->UnlockType == Games::Common::EUnlockType::Level &&
                item->LevelCost == level)
              icons.push_back(item->Icon);
  for (const eng::Sprite* icon : icons) {
    eng::Transform* t =
        PoolManager::Instance()->SpawnObject(PoolType::ItemGift, {}, {}, _container.get());
    // A failed spawn, or an object without an ItemGift, adds no cell but still takes its interval.
    if (auto* cell = t ? t->GetComponent<ItemGift>() : nullptr) {
      t->set_localPosition({});
      cell->SetIcon(icon)->StartShowEffect();
      _itemGifts.emplace_back(cell);
    }
    // Three icons appear at 0, 0.2 and 0.4 s, and the routine ends at 0.6 s, as the last cell is
    // waited for too.
    co_await eng::WaitForSeconds(kCellInterval);
  }
}

void PopupLevelUp::OnHide() {
  PopupBase::OnHide();
  _avatarBox->set_localScale({0, 0, 0});
  _textBlank->gameObject()->SetActive(false);
  eng::ParticleSystem* confetti = _confetti.get();
  confetti->Stop();
  confetti->gameObject()->SetActive(false);
}

void PopupLevelUp::OnButtonCloseClicked() {
  AudioHelper::PlaySound(ESound::click);
  ServiceLocator::Global()->Get<SceneLoader>()->FadeIn(GameConfig::HomeScene);
}

}  // namespace Livestream
