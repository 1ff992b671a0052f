#!/usr/bin/env bash
# The shipped script's pyramid and stream scenes, rehearsed: the show starts
# at 114 s, loads the effects where the script loads them from there on,
# jumps on to 142 s, draws both scenes and ends cleanly after the stream.
# While the pyramid's scene runs, the lower middle of the picture, where the
# pyramid stands, is brighter than the middle above it.
source "$(dirname "$0")/lib.sh" "$@"

start_xvfb
new_work
grep -q '^262.0 *quit *set 1' "$WORK/showrun.script" || fail "no quit row at 262 s in the shipped script"
# The effects loaded before 114 s are left out: the start would pass all
# their load keyframes at once, and the loads, one a frame, would still go
# on far into the pyramid's scene on a loaded machine.
{
  echo "0 skip set 114"
  echo "116.5 skip set 140"
  sed 's/^262.0 *quit *set 1/160.5 quit set 1/' "$WORK/showrun.script" |
    awk '!($1 ~ /^[0-9.]+$/ && $2 ~ /\.load$/ && $1 + 0 < 114)'
} >"$WORK/script.tmp" && mv "$WORK/script.tmp" "$WORK/showrun.script"

start_program --windowed
wait_launch
window_geometry

# Pictures while the pyramid's scene runs (144 s to 152 s), once the effects
# have loaded, looked at after the run.
after_load 144.5 sky pyramid particles
grab_shots "$FROM" 151.9 window "$WORK" 10 0.3
((SHOTS > 0)) || too_slow "the pyramid" "$FROM" 151.9
shots=$SHOTS
wait_exit 90
expect_status 0

# mean_grey FILE X Y W H: mean brightness (0..255) of a region.
mean_grey() {
  "$CONVERT" "$1" -crop "$4x$5+$2+$3" +repage -colorspace gray -format '%[fx:int(255*mean)]' info:
}
pyramid_shot=""
for ((k = 0; k < shots; k++)); do
  shot="$WORK/grab$k.ppm"
  low=$(mean_grey "$shot" 140 580 200 150) && high=$(mean_grey "$shot" 140 250 200 150) || continue
  if ((low > high + 15)); then
    pyramid_shot=$shot
    break
  fi
done
[[ -n $pyramid_shot ]] || fail "no picture shows the pyramid brighter in the lower middle (pictures in $WORK)"

# (Loads of keyframes the skip passes may come in any order.)
for name in sky pyramid particles; do
  expect_order "=initgl of $name" "=it is quit keyframe!"
done
expect_line '^# of shapes : 4$'
expect_no_line "couldn't load|left empty|holds nothing|no slot|eyelids stay closed"
[[ ! -s $WORK/stderr.txt ]] || fail "standard error: $(head -n 3 "$WORK/stderr.txt")"
expect_last_line "resources dumped."
pass
