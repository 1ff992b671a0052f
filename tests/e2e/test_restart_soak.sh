#!/usr/bin/env bash
# Thirty restarts (r) at varied moments, some right as an effect loads, then q.
# A test copy of the script plays the opening's first seconds as they are and
# then jumps through every scene named by a "#@scene" mark (a second or two
# each), so loads come thick and fast. Before the first restart the whole show
# is played once, so every effect is built. Checks: no effect is built twice
# and no GL object is made after that (the log's model and texture lines and
# its counts of GL objects made), the resident memory after the last restart is within 10 %
# of that after the first, and the picture at show time 5 s after the last
# restart matches the one after the first. The compared picture is the home
# screen at rest: the copy leaves out the opening's dissolve of it, so from
# 4 s (the overlay's fade-in is over) to 9 s (the pentagram comes in) nothing
# moves (the intro glow starts at 8 s), and a loaded machine's late picture
# still shows the same. The test knows the show time of each compared
# picture, and takes it again when it falls outside that stretch.
source "$(dirname "$0")/lib.sh" "$@"

RESTARTS=30
STILL_AT=4.8      # show time of the compared picture: the home screen, at rest
STILL_LATEST=7.9  # a picture taken up to here is still the same
OPENING_UNTIL=8.0 # seconds the opening plays before the jumps start
SCENE_SECONDS=1.5

# Jumps: the opening to OPENING_UNTIL, then each scene (past that) for
# SCENE_SECONDS, then to a second before the show's end, where it idles.
# Prints the script rows, then "length <real seconds of the jumping show>"
# and "idle <the show time it idles from>".
plan=$(awk -v o="$OPENING_UNTIL" -v d="$SCENE_SECONDS" '
  BEGIN { n = 0; end = 0 }
  $1 == "#@scene" && NF >= 3 { if ($2 + 0 > o) start[n++] = $2 + 0; next }
  /^[[:space:]]*#/ { next }
  $2 == "quit" && $3 == "set" && $1 + 0 > end { end = $1 + 0 }
  END {
    for (i = 1; i < n; i++)
      for (j = i; j > 0 && start[j - 1] > start[j]; j--) {
        t = start[j]; start[j] = start[j - 1]; start[j - 1] = t
      }
    if (n > 0 && end <= start[n - 1]) end = start[n - 1] + d + 1
    if (end <= o) end = o + 1
    skip = 0; at = o
    for (i = 0; i <= n; i++) {
      to = i < n ? start[i] : end - 1
      if (to > at) { skip += to - at; printf "%g skip set %g\n", at, skip }
      at = i < n ? to + d : to
    }
    printf "length %g\n", at - skip + 1
    printf "idle %g\n", at
  }' "$DATA/showrun.script")
show_length=$(sed -n 's/^length //p' <<<"$plan")
idle_at=$(sed -n 's/^idle //p' <<<"$plan")

start_xvfb
new_work
{
  grep -vE '^[[:space:]]*[0-9.eE+-]+[[:space:]]+(quit|skip)[[:space:]]' "$DATA/showrun.script" |
    grep -vE '^[[:space:]]*[0-9.]+[[:space:]]+extfade[[:space:]]+linear[[:space:]]'
  grep -vE '^(length|idle) ' <<<"$plan"
} >"$WORK/showrun.script.new"
mv "$WORK/showrun.script.new" "$WORK/showrun.script"

start_program --windowed
wait_launch
window_geometry

resets=1 # the launch's
# restart: presses r and waits until the show is running again.
restart() {
  send_key r
  resets=$((resets + 1))
  wait_log '^resettime [0-9]+\.[0-9]{2}$' "$resets" 60
}

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$PROG_PID/status"; }

# still NAME: the window's picture as NAME.png and the resident memory (sets
# RSS) at show time STILL_AT to STILL_LATEST after a restart, once the loads
# asked for before the restart are done (the opening's effects stay loaded).
# When a loaded machine made the test too late for that, the show is
# restarted and the picture taken again.
RSS=""
still() {
  local try
  for ((try = 0; try < 4; try++)); do
    wait_loads_done 1.0 || fail "the program ended before picture '$1'"
    grab_shots "$STILL_AT" "$STILL_LATEST" window "$WORK" 1
    RSS=$(rss_kb)
    if ((SHOTS == 1)); then
      "$CONVERT" "$WORK/grab0.ppm" "$WORK/$1.png" || fail "cannot convert the picture '$1'"
      echo "picture '$1': show time $SHOT_SPAN"
      return 0
    fi
    echo "picture '$1' came too late (show time $SHOT_SPAN): again"
    restart
  done
  too_slow "picture '$1'" "$STILL_AT" "$STILL_LATEST"
}

# The whole show once, so that every effect is built.
wait_loads_done "$idle_at" || fail "the program ended by itself"
restart
still first
rss_first=$RSS
made_first=$(grep '^gl objects made: ' "$LOG" | tail -n 1)

# Varied moments: a spread of delays, and every third restart right as an
# effect loads (the r waits in the queue while that frame builds).
delays=(0.2 1.3 0.05 2.6 0.7 3.4 0.4 1.9 0.1 4.2 0.9 2.2 0.3 1.1 0.6 3.0 0.15 1.6 2.9 0.5 3.8 0.25 1.4 0.8 2.4 0.35 4.6 1.0)
loads_pressed=0
for ((k = 0; k < RESTARTS - 2; k++)); do
  if ((k % 3 == 2)); then
    n=$(count_lines '^initgl of ')
    wait_log '^initgl of ' $((n + 1)) $((${show_length%.*} + 30))
    loads_pressed=$((loads_pressed + 1))
  else
    sleep "${delays[k]}"
  fi
  running || fail "the program ended during the restarts"
  restart
done
restart
still last
rss_last=$RSS
made_last=$(grep '^gl objects made: ' "$LOG" | tail -n 1)

send_key q
wait_exit 60
expect_status 0
expect_last_line "resources dumped."
expect_no_line "assertion failed"
(($(count_lines '^resettime ') == resets)) ||
  fail "$(count_lines '^resettime ') resets logged, $resets made"
((resets >= RESTARTS + 1)) || fail "only $((resets - 1)) restarts made"
echo "$loads_pressed restarts pressed as an effect loaded"

# No effect built twice: every load after the first restart runs initgl
# again, but reads no model again (nor any image: the texture count below).
reread=$(awk '/^gl objects made: /{ n++ } n >= 2 && /^Loading /' "$LOG" | sort | uniq -c)
[[ -z $reread ]] || fail "models read again after the first restart: $reread"

# No GL object made after the first restart.
echo "after the first restart: $made_first"
echo "after the last restart:  $made_last"
[[ -n $made_first && $made_first == "$made_last" ]] ||
  fail "GL objects were made again: '$made_first' became '$made_last'"
listed=$(resource_list) || fail "the 'res N:' lines are not numbered 0..N-1 in order"
n_first=$(awk '/^gl objects made: /{ n++ } n == 2 { exit } /^texture bpp: /{ t++ } END { print t + 0 }' "$LOG")
n_all=$(count_lines '^texture bpp: ')
((n_first == n_all)) || fail "$((n_all - n_first)) textures converted after the first restart"

# Memory: within 10 % of what it was after the first restart.
echo "resident memory: ${rss_first} kB after the first restart, ${rss_last} kB after the last"
awk -v a="$rss_first" -v b="$rss_last" 'BEGIN { exit !(a > 0 && b <= a * 1.10 && b >= a * 0.90) }' ||
  fail "resident memory ${rss_last} kB after the last restart, ${rss_first} kB after the first"

# The picture: the same at the same show time, within a small tolerance.
range=$(region_range "$WORK/first.png" 0 0 "$WIN_W" "$WIN_H") || fail "cannot read first.png"
read -r lo hi <<<"$range"
((hi - lo >= 100)) || fail "the compared picture is blank: values $lo..$hi"
diff=$(/usr/bin/compare -metric RMSE "$WORK/first.png" "$WORK/last.png" null: 2>&1 |
  sed -n 's/.*(\([0-9.e+-]*\)).*/\1/p')
[[ -n $diff ]] || fail "compare gave no difference measure"
echo "picture difference (RMSE, 0..1): $diff"
awk -v d="$diff" 'BEGIN { exit !(d < 0.03) }' ||
  fail "the picture after the last restart differs from the one after the first (RMSE $diff; $WORK)"

pass
