#pragma once
#include "game/home/order/catalogue.h"

namespace Dalgona {

struct DalgonaConfig {
  // The position of the print step in the step list, where the strip reads and records shapes.
  static constexpr int kPrintStep = 4;
  // Gives each print shape its presser template (the cutter, its tap target and the smash).
  static void AddPresserTemplates(DalgonaAsset& asset);
  // The first print-shape catalogue stands at the print step's position, with a presser to pick
  // and a shape to print; false (logged with the file and the field) otherwise, and the game
  // does not start.
  static bool IsAligned(const DalgonaAsset& asset);
};

}  // namespace Dalgona
