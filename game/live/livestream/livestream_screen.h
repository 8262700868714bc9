#pragma once
#include "engine/core/signal.h"
#include "engine/render/particles.h"
#include "engine/ui/widgets.h"
#include "game/core/comments/comment_handler.h"
#include "game/core/ui/ui_manager.h"
#include "game/live/livestream/avatar_updater.h"
#include "game/live/livestream/chat_input.h"
#include "game/live/livestream/donate_panel.h"
#include "game/live/livestream/eat_fast_button.h"
#include "game/live/livestream/livestream_panel.h"
#include "game/live/livestream/money_panel.h"

namespace Livestream {

// The live stream overlay: viewer counter, comment feed, floating emojis, chat line, eat-fast
// button and donation banner. The food type's music, the counter and the comments start 1 s
// after the screen shows; the banner 2 s after that.
class LivestreamScreen : public ScreenBase {
  ENG_COMPONENT(LivestreamScreen, "Livestream.LivestreamScreen")
 public:
  static constexpr float kMusicDelay = 1;
  static constexpr float kMusicVolume = 0.6f;
  static constexpr float kDonateDelay = 2;

  eng::Ref<LivestreamPanel> _livestreamPanel;
  eng::Ref<::CommentHandler> _commentHandler;
  eng::Ref<eng::ParticleSystem> _emojiFx;
  eng::Ref<eng::Button> _btnAds;
  eng::Ref<DonatePanel> _donatePanel;
  eng::Ref<ChatInput> _chatInput;
  eng::Ref<Livestream::EatFastButton> _eatFastButton;
  eng::Ref<Supermarket::AvatarUpdater> _avatarUpdater;
  eng::Ref<eng::Button> _btnSettings;
  eng::Ref<MiniAvatarPanel> _miniAvatar;  // the player's avatar and level
  eng::Ref<MoneyPanel> _coinLine;
  // Raised when an eat-fast use has been granted.
  eng::Signal<> OnEatFastAction;

  ::CommentHandler* CommentHandler() const { return _commentHandler.get(); }
  Livestream::EatFastButton* EatFastButton() const { return _eatFastButton.get(); }

  void OnInit(UIManager* manager) override;
  void OnShow() override;
  void OnHide() override;
  // One use per show: the button stops taking uses after the first.
  void OnEatFastButtonClicked();
  void OnButtonSettingsClicked();
  // Takes the optional ads item: the button goes and the controller knows (no ad is shown).
  void OnButtonAdsClicked();
  void SetActiveButtonAds(bool active);

 private:
  void StartShow();
};

}  // namespace Livestream
