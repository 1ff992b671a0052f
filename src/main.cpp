#include "runtime/system.h"

int main(int argc, char** argv) { return reelcore_main(argc, argv); }
