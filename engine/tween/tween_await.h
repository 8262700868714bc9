#pragma once
#include "engine/async/routine.h"
#include "engine/tween/tween.h"

namespace eng {

// `co_await WaitForTween(t);` resumes once the tween completed or was killed.
inline WaitUntil WaitForTween(Tween t) {
  return WaitUntil([t] { return !t.IsActive() || t.IsComplete(); });
}

}  // namespace eng
