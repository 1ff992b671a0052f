#!/usr/bin/env bash
# Missing or unusable files: the program says so and carries on.
source "$(dirname "$0")/lib.sh" "$@"

start_xvfb

# 1. No showrun.script and no assets.txt: a clear message, then a show
#    without channels that runs until q.
new_work
rm -f "$WORK/showrun.script" "$WORK/assets.txt"
start_program --windowed
wait_launch
expect_line "^couldn't open 'showrun\.script'"
sleep 2
running || fail "the program ended without a script and without q"
expect_no_line '^it is quit keyframe!$'
send_key q
wait_exit 60
expect_status 0
expect_last_line "resources dumped."
listed=$(resource_list) || fail "the 'res N:' lines are not numbered 0..N-1 in order"
grep -qxF "data 'showrun.script'" <<<"$listed" ||
  fail "the missing script's read is not in the resource list"

# 2. --usehax without assets.txt: the lookup finds nothing, and the missing
#    processed versions end the program with status 1 and their message.
new_work
rm -f "$WORK/assets.txt"
start_program --windowed --usehax
wait_exit 120
expect_status 1
expect_line "^couldn't open 'assets\.txt'"
expect_last_line "NO HAX VERSIONS!!!"

# 3. texture_list.txt cannot be written (a directory stands in its way): the
#    list still goes to standard output and the quit is orderly.
new_work
mkdir "$WORK/texture_list.txt"
write_script <<'SCRIPT'
0 mainfbo set 1
1 quit set 1
SCRIPT
start_program --windowed
wait_exit 120
expect_status 0
expect_line '^it is quit keyframe!$'
expect_last_line "resources dumped."
listed=$(resource_list) || fail "the 'res N:' lines are not numbered 0..N-1 in order"
[[ $(head -n 1 <<<"$listed") == "executable '$BIN'" ]] ||
  fail "the list printed to standard output does not start with the executable"
grep -qxF "music '666.ogg'" <<<"$listed" || fail "the printed list lacks the music"
[[ -d $WORK/texture_list.txt ]] || fail "texture_list.txt is no longer the directory"

pass
