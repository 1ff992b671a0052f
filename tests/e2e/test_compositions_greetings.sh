#!/usr/bin/env bash
# The greetings ring of the generated show (show time 78.5..92 s, riding the
# skull's explosion): the effect loads on its keyframe, the window shows the
# greeting banners' cyan-tinted lettering, and the show ends on its quit
# keyframe with status 0.
source "$(dirname "$0")/lib.sh" "$@"

start_xvfb
new_work
# Show time 77..83; only the greetings and what they fly over load.
{
  grep -vE '^[[:space:]]*[0-9.]+[[:space:]]+(quit|skip)[[:space:]]' "$DATA/showrun.script" |
    grep -vE '^[[:space:]]*[0-9.]+[[:space:]]+([A-Za-z0-9_]+\.load|ASS2\.LATAA)([[:space:]]|$)'
  grep -E '^[[:space:]]*[0-9.]+[[:space:]]+(greets|skull|titanics)\.load([[:space:]]|$)' "$DATA/showrun.script"
  echo "0 skip set 77"
  echo "83 quit set 1"
} >"$WORK/showrun.script.new"
mv "$WORK/showrun.script.new" "$WORK/showrun.script"

start_program --windowed
wait_launch
window_geometry

# Grabs the window about twice a second until the show ends.
grab_while_running "$WIN_ID" "$WORK" 0.4 20
shots=$GRABS
wait_exit 60
expect_status 0
expect_line "it is quit keyframe!"
expect_line "initgl of greets\$"
expect_no_line "couldn't load"
expect_no_line "assertion failed"

# Cyan-tinted white lettering: the banners' colour (0.7, 1, 1).
best=0
for ((k = 0; k < shots; k++)); do
  "$CONVERT" "xwd:$WORK/grab$k.xwd" "$WORK/grab$k.png" 2>/dev/null || continue
  n=$("$CONVERT" "$WORK/grab$k.png" -alpha off -depth 8 txt:- |
    awk 'NR > 1 && match($0, /\([0-9,]+\)/) {
        split(substr($0, RSTART + 1, RLENGTH - 2), v, ",")
        if (v[2] > 200 && v[3] > 200 && v[1] > 110 && v[1] < v[2] - 30) n++
      }
      END { print n + 0 }')
  ((n > best)) && best=$n
  ((best >= 200)) && break
done
((best >= 200)) || fail "no greeting lettering seen: at most $best cyan pixels in $shots grabs (grabs in $WORK)"

pass
