/*
 * Goes through the whole list before answering, so one call reports every gap.
 */
#include "uikit/wiring.h"

#include "engine/core/log.h"

namespace GameScenes {

bool CheckWired(std::string_view owner, std::initializer_list<Wire> wires) {
  bool all = true;
  for (const Wire& w : wires) {
    if (w.set) continue;
    // kNotWired carries the closing quote, so the format only opens one.
    eng::Log::Error("{}: '{}{}", owner, w.name, kNotWired);
    all = false;
  }
  return all;
}

}  // namespace GameScenes
