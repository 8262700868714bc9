#pragma once
#include "game/making/frame/idle_hint.h"

namespace Jelly {
using IdleHint = Making::IdleHint;
}
