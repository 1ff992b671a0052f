#!/usr/bin/env bash
# A restart of the show (r) during the car's flight: the car scene plays again
# as it did the first time. A test copy of the script starts at the garage
# (111 s) and holds the terrain drive still for a few seconds (the car stops on
# its path, no camera shake, no engine shudder, no headlight flicker), so that
# pictures at the same show time can be compared. One run plays the garage, the
# road and the terrain drive into the flight, where r takes the show back to
# 111 s; then the garage and the terrain drive play again. Checks: after the
# restart the car stands over its light pool in the garage, and the held
# terrain drive matches the first pass (within a tolerance for the random dust
# behind the car): the car is not tilted by the flight and no particle of the
# flight is drawn ahead of it.
source "$(dirname "$0")/lib.sh" "$@"

SKIP=111
GARAGE_AT=114               # the garage: the car over its pool (112.1 to 120)
HOLD_FROM=131 HOLD_TO=139.5 # the terrain drive held still
STILL_AT=133                # the compared picture
FLIGHT_AT=142.5             # r is pressed here, in the flight
HOLD_RUN=140                # the car's place on its path while held: grey dust only

start_xvfb
new_work
# The copy: no quit or skip of its own; the terrain drive runs to the held
# place, stays there, then hurries on to the flight; no shake, shudder or
# flicker. It loads no effect before its start: the start would pass all
# their load keyframes at once, and the loads, one a frame, would still go
# on far into the garage on a loaded machine.
{
  grep -vE '^[[:space:]]*[0-9.]+[[:space:]]+(quit|skip|auto\.run|auto\.jitter|auto\.motor)[[:space:]]' \
    "$DATA/showrun.script" |
    awk -v start="$SKIP" '!($1 ~ /^[0-9.]+$/ && $2 ~ /\.load$/ && $1 + 0 < start)'
  echo "0 skip set $SKIP"
  echo "112 auto.jitter set 0"
  echo "112 auto.motor set 0"
  echo "126 auto.run linear $((HOLD_FROM - 126)) 0 $HOLD_RUN"
  echo "$HOLD_FROM auto.run set $HOLD_RUN"
  echo "$HOLD_TO auto.run linear 0.5 $HOLD_RUN 368.99"
  echo "140 auto.run set 369"
  echo "$HOLD_FROM ls2.hidelight set 1"
  echo "$HOLD_TO ls2.hidelight set 0"
} >"$WORK/showrun.script.new"
mv "$WORK/showrun.script.new" "$WORK/showrun.script"

start_program --windowed
wait_launch
window_geometry
resets=1

# shot NAME LO HI: the window as NAME.png, taken between show times LO and HI.
shot() {
  grab_one "$2" "$3" window "$WORK/$1.png" "$1"
}

# The first pass.
after_load "$GARAGE_AT" auto garage
shot garage1 "$FROM" 119.9
after_load "$STILL_AT" landscape2 dirt
shot terrain1 "$FROM" "$HOLD_TO"
wait_show "$FLIGHT_AT" || fail "the show ended before the flight"
send_key r
resets=$((resets + 1))
wait_log '^resettime [0-9]+\.[0-9]{2}$' "$resets" 60

# The second pass, after the restart.
shot garage2 "$GARAGE_AT" 119.9
shot terrain2 "$STILL_AT" "$HOLD_TO"
send_key q
wait_exit 60
expect_status 0
expect_no_line "assertion failed"
(($(count_lines '^initgl of auto$') == 1)) || fail "the car was loaded again by the restart"

# red_pixels FILE: the count of the car's red pixels (its paint is dark red
# while its light turns away), below the dim red glow over the garage.
red_pixels() {
  "$CONVERT" "$1" -alpha off -depth 8 txt:- |
    awk -v top="$((WIN_H * 35 / 100))" 'NR > 1 && match($0, /\([0-9,]+\)/) {
        split($1, p, /[,:]/)
        if (p[2] < top) next
        split(substr($0, RSTART + 1, RLENGTH - 2), v, ",")
        if (v[1] > 55 && v[2] * 3 < v[1] && v[3] * 3 < v[1]) n++
      }
      END { print n + 0 }'
}

# changed FILE1 FILE2: pixels that differ by more than 40 in a channel, as
# "ALL NEAR FAR": in all, within 100 pixels of the window's centre (where the
# chased car is, with its dust) and farther out.
changed() {
  "$CONVERT" "$1" "$2" -compose difference -composite -alpha off -depth 8 txt:- |
    awk -v w="$WIN_W" -v h="$WIN_H" 'NR > 1 && match($0, /\([0-9,]+\)/) {
        split(substr($0, RSTART + 1, RLENGTH - 2), v, ",")
        m = v[1]; if (v[2] > m) m = v[2]; if (v[3] > m) m = v[3]
        if (m <= 40) next
        split($1, p, /[,:]/)
        dx = p[1] - w / 2; dy = p[2] - h / 2
        if (dx * dx + dy * dy <= 100 * 100) near++; else far++
      }
      END { print near + far, near + 0, far + 0 }'
}

# The garage: the car stands over its pool again, as in the first pass.
red1=$(red_pixels "$WORK/garage1.png")
red2=$(red_pixels "$WORK/garage2.png")
echo "red car pixels in the garage: $red1 before the restart, $red2 after"
((red1 > 1000)) || fail "no red car in the garage of the first pass ($WORK/garage1.png)"
((red2 > 1000)) || fail "the car is missing from the garage after the restart ($WORK/garage2.png)"

# The held terrain drive: the same picture but for the random dust near the
# car. Particles of the flight drawn after the restart scatter over the ground.
read -r all near far <<<"$(changed "$WORK/terrain1.png" "$WORK/terrain2.png")"
[[ -n $far ]] || fail "cannot compare the terrain pictures"
echo "terrain pixels changed by the restart: $all ($near near the car, $far farther out)"
range=$(region_range "$WORK/terrain1.png" 0 0 "$WIN_W" "$WIN_H") || fail "cannot read terrain1.png"
read -r lo hi <<<"$range"
((hi - lo >= 100)) || fail "the terrain picture looks blank: values $lo..$hi"
((far <= 800)) || fail "after the restart $far pixels away from the car differ: particles ahead of it? ($WORK)"
((all <= 10000)) || fail "after the restart $all pixels of the terrain drive differ ($WORK)"

pass
