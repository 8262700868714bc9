#pragma once
#include "engine/ui/graphic.h"

namespace Supermarket {

// The streamer's avatar picture on a live screen.
class AvatarUpdater : public eng::Component {
  ENG_COMPONENT(AvatarUpdater, "Supermarket.AvatarUpdater")
 public:
  eng::Ref<eng::Image> _avatarImage;
  bool IsPassive() const override { return true; }
  // Shows the session's avatar.
  void OnShow();
};

}  // namespace Supermarket
