#!/usr/bin/env bash
# A short script that ends on its "quit" keyframe: the start-up order of the
# log, the exit status and the resource list printed and written at exit.
source "$(dirname "$0")/lib.sh" "$@"

start_xvfb
new_work
write_script <<'SCRIPT'
0 mainfbo set 1
0 .fade set 1
3 quit set 1
SCRIPT

# t_reset: the last moment the log was seen without its "resettime" line,
# so the show started after it however late the test looks at the log.
t_reset=$EPOCHREALTIME
start_program --windowed
end=$((SECONDS + LAUNCH_TIMEOUT))
while t=$EPOCHREALTIME; ! grep -q '^resettime ' "$LOG"; do
  t_reset=$t
  running || fail "the program ended before the show started"
  ((SECONDS < end)) || fail "the show did not start within ${LAUNCH_TIMEOUT}s"
  sleep 0.05
done
wait_exit 120
t_exit=$EPOCHREALTIME
# The quit keyframe lies 3 s into the show.
awk -v a="$t_reset" -v b="$t_exit" 'BEGIN { exit !(b - a >= 2.5) }' ||
  fail "the show ended at most $(awk -v a="$t_reset" -v b="$t_exit" 'BEGIN { print b - a }') s after its start, before the quit keyframe at 3 s"
expect_status 0

# The effect objects are built before main, each saying so once.
first_startup=$(grep -n -m1 -E '^got stencil of ' "$LOG" | cut -d: -f1)
[[ -n $first_startup ]] || fail "no 'got stencil of' line"
virgins_before=$(head -n "$first_startup" "$LOG" | grep -c "^i'm a virgin!$")
virgins=$(grep -c "^i'm a virgin!$" "$LOG")
((virgins_before == 49)) || fail "$virgins_before \"i'm a virgin!\" lines before start-up, expected 49"
((virgins == 49)) || fail "$virgins \"i'm a virgin!\" lines in all, expected 49"

expect_order \
  "=got stencil of 8" \
  "=viewport: 0 0 480 854" \
  "=initgl of rotatescreen" \
  "=initialazing rotation fbo" \
  "=initgl of extendfade" \
  "=initgl of firstscreen" \
  "=initgl of qorlogo" \
  "=initgl of overlay" \
  "=initgl of satanics" \
  "=initgl of blood" \
  "=LAUNCH DEMO!" \
  "=initting music" \
  "^resettime " \
  "=it is quit keyframe!" \
  "=res 0: executable '$BIN'" \
  "=resources dumped."
expect_last_line "resources dumped."
(($(count_lines '^resettime ') == 1)) || fail "more than one 'resettime' line without a restart"
(($(count_lines '^it is quit keyframe!$') == 1)) || fail "'it is quit keyframe!' logged more than once"

# texture_list.txt holds exactly the listed lines, in order.
listed=$(resource_list) || fail "the 'res N:' lines are not numbered 0..N-1 in order"
[[ -n $listed ]] || fail "no 'res N:' lines in the log"
[[ -f $WORK/texture_list.txt ]] || fail "no texture_list.txt written"
diff <(printf '%s\n' "$listed") "$WORK/texture_list.txt" >"$WORK/list.diff" ||
  fail "texture_list.txt differs from the logged list: $(head -n 20 "$WORK/list.diff")"
[[ $(head -n 1 "$WORK/texture_list.txt") == "executable '$BIN'" ]] ||
  fail "the first resource line is not the executable"
for line in "music '666.ogg'" "data 'showrun.script'"; do
  n=$(grep -cxF -- "$line" "$WORK/texture_list.txt")
  ((n == 1)) || fail "texture_list.txt has $n lines \"$line\", expected 1"
done
grep -qE "^texture 'layerit/pcpuhelin\.jpg': [0-9]+x[0-9]+ flags 128$" "$WORK/texture_list.txt" ||
  fail "texture_list.txt does not list the frame image 'layerit/pcpuhelin.jpg'"

pass
