/*
 * Stops the show, in order, when a required condition fails.
 */
#include "toolkit/qorassert.h"

#include "toolkit/host.h"

#include <cstdio>

void qorassert(bool condition) {
  if (condition) return;
  printf("assertion failed. quitting\n");
  host_soft_quit();
}
