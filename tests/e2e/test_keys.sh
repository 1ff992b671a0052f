#!/usr/bin/env bash
# The three keys: space prints the show time, r restarts the show (clock,
# script, music), q quits in order.
source "$(dirname "$0")/lib.sh" "$@"

start_xvfb
new_work
write_script <<'SCRIPT'
0 mainfbo set 1
SCRIPT

start_program --windowed
wait_launch

# Space: the show time with four decimals. Wait a while first, so that the
# time before the restart is clearly larger than the time after it.
sleep 3
send_key space
wait_log '^time: [0-9]+\.[0-9]{4}$' 1 30
t1=$(grep -E '^time: [0-9]+\.[0-9]{4}$' "$LOG" | tail -n 1 | cut -d' ' -f2)
awk -v t="$t1" 'BEGIN { exit !(t >= 2.5 && t < 100) }' ||
  fail "show time $t1 printed 3.5 s after the launch"
# The show runs on to 6 s before the restart, so that the time after the
# restart is clearly smaller however late a loaded machine lets the test
# see the restart.
wait_show 6 || fail "the program ended before show time 6 s"
t1=$SHOW_TIME

# r: a full restart.
send_key r
wait_log '^resettime [0-9]+\.[0-9]{2}$' 2 60
sleep 0.5
send_key space
# The first time printed after the restart's resettime line.
t2=""
for ((n = 0; n < 300 && ${#t2} == 0; n++)); do
  t2=$(awk '/^resettime / { n++ } n == 2 && /^time: [0-9]+\.[0-9][0-9][0-9][0-9]$/ { print $2; exit }' "$LOG")
  [[ -n $t2 ]] || sleep 0.1
done
[[ -n $t2 ]] || fail "no show time printed after the restart"
awk -v a="$t1" -v b="$t2" 'BEGIN { exit !(b >= 0 && b < a - 1.0) }' ||
  fail "show time after the restart is $t2, before it $t1: the clock did not start again"
reset1=$(grep -E '^resettime ' "$LOG" | sed -n 1p | cut -d' ' -f2)
reset2=$(grep -E '^resettime ' "$LOG" | sed -n 2p | cut -d' ' -f2)
awk -v a="$reset1" -v b="$reset2" 'BEGIN { exit !(b - a >= 3.0) }' ||
  fail "second resettime $reset2 is not at least 3 s after the first, $reset1"

# q: orderly quit with the list.
send_key q
wait_exit 60
expect_status 0
expect_last_line "resources dumped."
expect_no_line '^it is quit keyframe!$'

listed=$(resource_list) || fail "the 'res N:' lines are not numbered 0..N-1 in order"
for line in "music '666.ogg'" "data 'showrun.script'"; do
  n=$(grep -cxF -- "$line" <<<"$listed")
  ((n == 2)) || fail "the resource list has $n lines \"$line\", expected 2 (launch and restart)"
done
[[ -f $WORK/texture_list.txt ]] || fail "no texture_list.txt written"
diff <(printf '%s\n' "$listed") "$WORK/texture_list.txt" >/dev/null ||
  fail "texture_list.txt differs from the logged list"

pass
