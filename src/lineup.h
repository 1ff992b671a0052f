// The show's line-up: the effects the timeline plays and the channels that
// drive them. main() hands it to the runtime before the launch.
#pragma once

struct lineup_s;

const lineup_s& show_lineup();
