#!/usr/bin/env bash
# The show's layer scenes on the generated data: the face, the flag in the
# stars, the shards filled with the flag and then the paper as they fall over
# the logos, the statue, the mouth tunnel and the burning flag. A test copy of
# the script keeps only the frame set-up and the rows of these scenes and
# jumps ("skip") from one scene to the next. Every effect loads, the
# screenshots show the logos' warm light, the statue and the mouths' warm
# walls where the scenes put them, and the show ends on its quit keyframe.
source "$(dirname "$0")/lib.sh" "$@"

start_xvfb
new_work

# The family's block of the script, and the paper that fills the shards.
block=$(awk '/^#=+ LAYERS:/ { on = 1; next } /^#=+/ { on = 0 } on' "$DATA/showrun.script")
[[ -n $block ]] || fail "no LAYERS block in $DATA/showrun.script"
{
  echo "0 mainfbo set 1"
  echo "0 .fade set 1"
  grep -E '^[[:space:]]*[0-9.]+[[:space:]]+brussels' "$DATA/showrun.script"
  echo "$block"
  # wall clock 0 -> show 31, then from scene to scene:
  echo "0     skip set 31"    # face
  echo "35    skip set 36"    # at wall 4: the flag in the stars from 40
  echo "43.5  skip set 39.5"  # at wall 7.5: shards, the flag burning, paper from 48
  echo "49    skip set 45.5"  # at wall 9.5: shards falling over the logos from 55
  echo "61    skip set 80.5"  # at wall 15.5: statue from 96, mouth tunnel from 104
  echo "111   skip set 171"   # at wall 30: burning flag from 201
  echo "204   skip set 173.5" # at wall 33: the stars scatter from 206.5
  echo "208.5 quit set 1"     # wall 35.5
} | write_script

# mean_rgb FILE X Y W H: "R G B", the region's mean colour (0..255).
mean_rgb() {
  "$CONVERT" "$1" -crop "$4x$5+$2+$3" +repage -alpha off -resize '1x1!' -depth 8 txt:- |
    awk 'NR == 2 && match($0, /\([0-9.,]+\)/) {
      split(substr($0, RSTART + 1, RLENGTH - 2), v, ","); printf "%d %d %d\n", v[1], v[2], v[3] }'
}

start_program --windowed
wait_launch
window_geometry
# shot NAME LO HI EFFECT...: the window as NAME.png, taken at a show time from
# LO to HI (before the scene's jump) once the effects have loaded.
shot() {
  local name=$1 lo=$2 hi=$3
  shift 3
  after_load "$lo" "$@"
  grab_one "$FROM" "$hi" window "$WORK/$name.png" "$name"
}
shot logos 57.5 60.9 ash liskoback brussels
shot statue 98.5 103.9 relic
shot mouth 108.5 110.9 mouth
wait_exit 150
expect_status 0
expect_line "it is quit keyframe!"
for effect in visage heavenback pentast suomi ash liskoback brussels relic mouth; do
  expect_line "initgl of $effect\$"
done
expect_no_line "couldn't load"
expect_no_line "[Aa]ssert"

# Warm light on the logos where the shards have fallen.
read -r r g b <<<"$(mean_rgb "$WORK/logos.png" 0 0 "$WIN_W" "$WIN_H")"
((r > b + 30 && r > 70)) || fail "no warm logos scene: mean $r $g $b"
# The statue (bronze, or its X-ray) stands bright in the middle of the picture.
read -r r g b <<<"$(mean_rgb "$WORK/statue.png" $((WIN_W * 2 / 5)) $((WIN_H * 2 / 5)) $((WIN_W / 5)) $((WIN_H / 5)))"
((r + g + b > 240)) || fail "no statue in the middle: mean $r $g $b"
# Warm walls of mouths all around.
read -r r g b <<<"$(mean_rgb "$WORK/mouth.png" 0 0 "$WIN_W" "$WIN_H")"
((r > b + 30 && r > 60)) || fail "the mouth tunnel is not warm: mean $r $g $b"

pass
