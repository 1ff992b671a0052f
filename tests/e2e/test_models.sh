#!/usr/bin/env bash
# The model scenes of the generated show: the skull from 63.5 s to 75 s, then a jump
# to main C for the hand and the globe and on through the cross and its
# cloud of points in break 2. Every scene loads its model, the skull stands
# bone-white in the middle of the picture, the cross is wrapped in sky, and
# the show ends on its quit keyframe with status 0.
source "$(dirname "$0")/lib.sh" "$@"

start_xvfb
new_work
# Only the loads of the stretches played (63.5 to 75 s, 159 s on) and the
# poster behind the skull: a jump passes the load keyframes it jumps over all
# at once, and the loads, one a frame, would go on far into the scenes on a
# loaded machine.
{
  grep -vE '^[[:space:]]*[0-9.]+[[:space:]]+(quit|skip)[[:space:]]' "$DATA/showrun.script" |
    awk '!($1 ~ /^[0-9.]+$/ && $2 ~ /\.load$/ && $2 != "titanics.load" &&
           ($1 + 0 < 63.5 || ($1 + 0 >= 75 && $1 + 0 < 159)))'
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
cx=$((WIN_W / 2))
cy=$((WIN_H / 2))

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

# Up to six pictures of each scene, half a second apart, looked at after the
# run: one of them must show it (the frames of a loaded machine come slowly
# and unevenly).
mkdir -p "$WORK/skull" "$WORK/cross"
after_load 65 skull
grab_shots "$FROM" 75 window "$WORK/skull" 6 0.5
((SHOTS > 0)) || too_slow "the skull" "$FROM" 75
skull_shots=$SHOTS
after_load 176 risti particles2
grab_shots "$FROM" 180 window "$WORK/cross" 6 0.5
((SHOTS > 0)) || too_slow "the cross" "$FROM" 180
cross_shots=$SHOTS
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

# seen DIR SHOTS CHECK: one of the pictures DIR/grab<K>.ppm passes CHECK;
# sets SEEN_RGB to the last mean looked at.
seen() {
  local k
  SEEN_RGB=""
  for ((k = 0; k < $2; k++)); do
    "$3" "$1/grab$k.ppm" && return 0
    SEEN_RGB+=" ($r $g $b)"
  done
  return 1
}
seen "$WORK/skull" "$skull_shots" bone_in_middle ||
  fail "no bone-white skull in the middle at 65-75 s: means$SEEN_RGB (pictures in $WORK/skull)"
seen "$WORK/cross" "$cross_shots" sky_in_middle ||
  fail "no sky-blue cross in the middle at 176-180 s: means$SEEN_RGB (pictures in $WORK/cross)"

pass
