/*
 * Copies saved figures into the show's widgets: the coin balance from the user data, the avatar
 * and level from the profile. The coin line redraws itself through its money-changed connection,
 * while the avatar panel changes only when something calls its Refresh.
 */
#include "game/live/livestream/money_panel.h"

#include <string>

#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/core/decor/decor_data.h"
#include "game/core/money/money_manager.h"
#include "game/core/service_locator.h"
#include "game/home/profile/profile_manager.h"

namespace Livestream {

void MoneyPanel::OnEnable() {
  _changed = MoneyManager::OnMoneyChanged.Connect(this, [this] { Refresh(); });
}

void MoneyPanel::Refresh() {
  DataUser* user = DataManager::Instance()->GetData<DataUser>();
  if (_txtMoney && user) _txtMoney->text = std::to_string(user->GetMoney());
}

void MiniAvatarPanel::Refresh() {
  auto* profiles = ServiceLocator::Global()->Get<Profile::ProfileManager>();
  auto* decor = DataManager::Instance()->GetAsset<Decor::DecorAsset>();
  auto* avatars = decor ? decor->GetCategoryAssetByIndex(0) : nullptr;
  // An unknown avatar ID or a missing decor asset ends in a null sprite, so the previous picture
  // is not kept.
  const Decor::OptionData* option =
      avatars ? avatars->GetOptionDataByID(profiles->User.AvatarId) : nullptr;
  if (_avatarImage) _avatarImage->set_sprite(option ? option->Icon : nullptr);
  if (_levelText) _levelText->text = "Lv." + std::to_string(profiles->User.Level);
}

const eng::Sprite* MiniAvatarPanel::GetAvatarSprite() const {
  return _avatarImage ? _avatarImage->sprite() : nullptr;
}

}  // namespace Livestream
