#!/usr/bin/env bash
# An audio device that cannot be opened ends the program with status 1 and
# the mixer's message, without the resource list.
source "$(dirname "$0")/lib.sh" "$@"

start_xvfb
new_work
write_script <<'SCRIPT'
0 mainfbo set 1
3 quit set 1
SCRIPT

AUDIO_DRIVER=nosuchdriver start_program --windowed
wait_exit 120
expect_status 1
expect_line '^LAUNCH DEMO!$'
expect_order "=initting music" "^Error initializing SDL_mixer: "
expect_last_line "$(grep -m1 '^Error initializing SDL_mixer: ' "$LOG")"
expect_no_line '^resettime '
expect_no_line '^res [0-9]+: '
expect_no_line '^resources dumped\.$'
[[ ! -e $WORK/texture_list.txt ]] || fail "texture_list.txt was written"

pass
