/*
 * Copies the session's avatar sprite to the wired image on each show; without an image it does
 * nothing.
 */
#include "game/live/livestream/avatar_updater.h"

#include "game/core/service_locator.h"
#include "game/core/session/game_session.h"

namespace Supermarket {

void AvatarUpdater::OnShow() {
  if (eng::Image* image = _avatarImage.get())
    image->set_sprite(ServiceLocator::Global()->Get<GameSession>()->Avatar);
}

}  // namespace Supermarket
