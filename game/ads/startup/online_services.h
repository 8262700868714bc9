#pragma once
#include "engine/core/game_object.h"

// Puts the online services on kept-alive objects, in start-up order: analytics, the remote
// settings with the consent step, the ad managers and their overlays, notifications, the rating
// popup, the offline overlay, the social SDK, and last the dependency check that starts the
// chain. Managers become children of `keptAliveRoot`; overlays get canvases of their own. Does
// nothing when the services already exist.
void InstallOnlineServices(eng::GameObject* keptAliveRoot);
