/*
 * Hands the show's line-up to the runtime, then runs the runtime's main.
 */
#include "lineup.h"
#include "runtime/system.h"
#include "runtime/timeline.h"

int main(int argc, char** argv) {
  set_lineup(show_lineup());
  return reelcore_main(argc, argv);
}
