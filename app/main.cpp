#include "engine/core/engine.h"
int main() {
  eng::Engine e;
  return 0;
}
