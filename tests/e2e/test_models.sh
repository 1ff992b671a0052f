#!/usr/bin/env bash
# The model scenes of the generated show: the skull from 63.5 s to 75 s, then a jump
# to main C for the hand and the globe and on through the cross and its
# cloud of points in break 2. Every scene loads its model, the skull stands
# bone-white in the middle of the picture, the cross is wrapped in sky, and
# the show ends on its quit keyframe with status 0.
source "$(dirname "$0")/lib.sh" "$@"

start_xvfb
new_work
{
  grep -vE '^[[:space:]]*[0-9.]+[[:space:]]+(quit|skip)[[:space:]]' "$DATA/showrun.script"
  echo "0 skip set 63.5"
  echo "75 skip set 147"   # show time 75 -> 159
  echo "185 quit set 1"
} >"$WORK/showrun.script.new"
mv "$WORK/showrun.script.new" "$WORK/showrun.script"

# mean_rgb FILE X Y W H: prints "R G B", the region's mean colour (0..255).
mean_rgb() {
  "$CONVERT" "$1" -crop "$4x$5+$2+$3" +repage -alpha off -depth 8 -resize 1x1\! txt:- |
    awk 'NR > 1 && match($0, /\([0-9.,]+\)/) {
        split(substr($0, RSTART + 1, RLENGTH - 2), v, ","); printf "%d %d %d\n", v[1], v[2], v[3]; exit }'
}

start_program --windowed
wait_launch
window_geometry
cx=$((WIN_X + WIN_W / 2))
cy=$((WIN_Y + WIN_H / 2))

# shoot SHOT CHECK...: takes screenshots a second apart until CHECK (a
# command given the file) accepts one, at most six; the slow frames of a
# loaded machine make any one moment uncertain.
shoot() {
  local shot=$1 n
  shift
  for ((n = 0; n < 6; n++)); do
    sleep 1
    screenshot "$shot"
    "$@" "$shot" && return 0
  done
  return 1
}

# The skull: warm bone, far greener than the red poster around it.
bone_in_middle() {
  read -r r g b <<<"$(mean_rgb "$1" $((cx - 30)) $((cy - 30)) 60 60)"
  ((r > 120 && g > 100 && r >= b))
}
# The cross: its beam down the middle, in the sky image.
sky_in_middle() {
  read -r r g b <<<"$(mean_rgb "$1" $((cx - 8)) $((cy - 40)) 16 80)"
  ((b > 80 && b > r))
}

wait_log '^initgl of skull$'
skull_shot="$WORK/skull.png"
shoot "$skull_shot" bone_in_middle
skull_ok=$?
skull_rgb="$r $g $b"

wait_log '^initgl of risti$' 1 90
cross_shot="$WORK/cross.png"
shoot "$cross_shot" sky_in_middle
cross_ok=$?
cross_rgb="$r $g $b"

wait_exit 120
expect_status 0
expect_line "it is quit keyframe!"

for effect in skull hand maapallo risti particles2; do
  expect_line "initgl of $effect\$"
done
expect_line '^Loading layerit/skull/auki.obj$'
expect_line '^# of shapes : 1$'
expect_line '^Loading skull number 9$'
expect_line '^Loading layerit/hand/hand.obj$'
expect_line '^# of shapes : 2$'
expect_line '^# of shapes : 4$'
expect_line '^# of ristishapes : 4$'
expect_line '^vbo creation with 40002 points$'
expect_no_line 'assertion failed|^skull: no model|^particles2: the cross has no shape'
grep -qE 'Cannot open file \[layerit/(skull|hand|maapallo|risti)/' "$WORK/stderr.txt" &&
  fail "a model was missing: $(cat "$WORK/stderr.txt")"

((skull_ok == 0)) || fail "no bone-white skull in the middle at 65-75 s: mean ($skull_rgb) (screenshot: $skull_shot)"
((cross_ok == 0)) || fail "no sky-blue cross in the middle at 176-180 s: mean ($cross_rgb) (screenshot: $cross_shot)"

pass
