#pragma once
#include "engine/core/signal.h"
#include "engine/ui/graphic.h"

namespace Livestream {

// The saved balance as a plain number, rewritten on every money change while enabled and by
// its screen when the show starts.
class MoneyPanel : public eng::Component {
  ENG_COMPONENT(MoneyPanel, "Livestream.MoneyPanel")
 public:
  eng::Ref<eng::Text> _txtMoney;

  void OnEnable() override;
  void OnDisable() override { _changed.Disconnect(); }
  void Refresh();

 private:
  eng::Connection _changed;
};

// The streamer's avatar of the saved profile and "Lv.{0}".
class MiniAvatarPanel : public eng::Component {
  ENG_COMPONENT(MiniAvatarPanel, "Livestream.MiniAvatarPanel")
 public:
  eng::Ref<eng::Image> _avatarImage;
  eng::Ref<eng::Text> _levelText;

  bool IsPassive() const override { return true; }
  void Refresh();
  const eng::Sprite* GetAvatarSprite() const;
};

}  // namespace Livestream
