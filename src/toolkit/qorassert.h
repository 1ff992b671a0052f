// The program's one check that ends the show: a shader that does not build.
#pragma once

// When condition is false: prints "assertion failed. quitting" and quits in
// order (the resource list is printed).
void qorassert(bool condition);
