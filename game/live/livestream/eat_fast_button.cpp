/*
 * Hands out uses of a boost, from a stored count first and for rewarded videos after that. A press
 * refreshes the label, then either spends a stored use or asks for a video, and both ways end in
 * onClick. The gate _enable is not closed here, so a holder that wants one use at a time calls
 * SetEnable(false) when onClick arrives.
 */
#include "game/live/livestream/eat_fast_button.h"

#include <string>

#include "engine/platform/prefs.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/services/ads_bridge.h"

namespace Livestream {

int EatFastButton::count() { return eng::PlayerPrefs::GetInt(COUNT_KEY, kDefaultCount); }

void EatFastButton::set_count(int value) {
  eng::PlayerPrefs::SetInt(COUNT_KEY, value);
  eng::PlayerPrefs::Save();
}

void EatFastButton::OnInit() {
  Refresh();
  _enable = true;
  if (_button) _button->onClick.AddListener(this, [this] { EatFastButtonClicked(); });
}

void EatFastButton::SetInteract(bool interactable) {
  if (_button) _button->interactable = interactable;
}

void EatFastButton::Refresh() {
  int n = count();
  if (_adsGo) _adsGo->SetActive(n <= 0);
  if (_freeGo) _freeGo->SetActive(n > 0);
  if (_countText) _countText->text = std::to_string(n);
}

void EatFastButton::EatFastButtonClicked() {
  if (!_enable) return;
  Framework::AudioHelper::PlaySound(ESound::click);
  Refresh();
  if (count() <= 0) {
    eng::Ref<EatFastButton> self = this;
    AdServices::Rewarded().ShowRewardVideo(
        [self] {
          // A use is granted only while the button takes uses: a second video paid for by a
          // double press grants nothing more.
          EatFastButton* b = self.get();
          if (b && b->_enable) b->onClick.Emit();
        },
        "");
    return;
  }
  // From a count of 2, the first press shows 2 and stores 1, the second shows 1 and stores 0, and
  // the third goes to a video.
  set_count(count() - 1);
  onClick.Emit();
}

}  // namespace Livestream
