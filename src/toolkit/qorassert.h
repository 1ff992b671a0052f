// The check that ends the show when something it cannot go on without is
// missing; the shader builder uses it for a stage that does not compile and a
// program that does not link.
#pragma once

// Nothing when condition holds. Otherwise prints "assertion failed. quitting"
// and quits in order through host_soft_quit (the resource list unless
// --usehax, exit status 0); it does not return then.
void qorassert(bool condition);
