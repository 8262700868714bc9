#pragma once
#include <string>

#include "game/making/frame/step_base.h"
#include "game/making/jelly/jelly_game.h"
#include "game/making/jelly/screen_in_game.h"

namespace Jelly {

// Base of the jelly game's steps.
class StepBase : public Making::StepBaseT<JellyGame> {
 public:
  static constexpr std::string_view kTypeName = "Jelly.StepBase";
  std::string_view TypeName() const override { return kTypeName; }

  std::string DescriptionLocalized;  // not displayed by the jelly game
};

}  // namespace Jelly

extern template class Making::StepBaseT<JellyGame>;
