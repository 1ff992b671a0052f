#!/usr/bin/env bash
# The car scenes of the generated show: the car loads before its grounds and
# the dirt, the garage, the road, the terrain drive and the flight play, and
# the show quits cleanly after them. Screenshots: the garage shows the grey
# floor with the red car, the terrain drive the red-brown terrain.
source "$(dirname "$0")/lib.sh" "$@"

start_xvfb
new_work
# The effects loaded before 111 s are left out: the start would pass all
# their load keyframes at once, and the loads, one a frame, would still go
# on far into the garage on a loaded machine.
{
  grep -vE '^[[:space:]]*[0-9.]+[[:space:]]+(quit|skip)[[:space:]]' "$DATA/showrun.script" |
    awk '!($1 ~ /^[0-9.]+$/ && $2 ~ /\.load$/ && $1 + 0 < 111)'
  echo "0 skip set 111"
  echo "145 quit set 1"
} >"$WORK/showrun.script.new"
mv "$WORK/showrun.script.new" "$WORK/showrun.script"

start_program --windowed
wait_launch
window_geometry
# The garage (the car stands over its light pool until 120 s).
garage="$WORK/garage.png"
after_load 115 auto garage
grab_one "$FROM" 119.9 window "$garage" "the garage"
# The terrain drive (126 s to 140 s).
terrain="$WORK/terrain.png"
after_load 128 landscape2 dirt
grab_one "$FROM" 139.9 window "$terrain" "the terrain drive"
wait_exit 120
expect_status 0
expect_line "it is quit keyframe!"
expect_order "=initgl of auto" "=initgl of garage" "=initgl of landscape" "=initgl of landscape2" "=initgl of dirt"
expect_line "^car path 'car.data': 371 records$"
expect_line "^res [0-9]+: data 'car.data'$"
expect_no_line "assertion failed"
expect_no_line "the car is not loaded"
expect_no_line "couldn't open car path"
expect_line "^# of shapes : 2$"
for file in auto/diffuse.jpg auto/normal.jpg auto/specular.jpg auto/lightshadow.jpg risti/sky.jpg \
  auto/concrete.jpg ground.jpg satanlandtex.jpg satanland.jpg gridtex.jpg; do
  expect_line "^res [0-9]+: texture 'layerit/$file'"
done
expect_line "^res [0-9]+: image 'layerit/satanland.jpg'$"
expect_no_line "partial record"

# mean_rgb FILE X Y W H: the region's mean colour as "R G B" (0..255).
mean_rgb() {
  "$CONVERT" "$1" -crop "$4x$5+$2+$3" +repage -alpha off -resize 1x1! -depth 8 txt:- |
    awk 'NR == 2 && match($0, /\([0-9,]+\)/) { split(substr($0, RSTART + 1, RLENGTH - 2), v, ","); print v[1], v[2], v[3] }'
}

# The garage: a red car somewhere in the middle of the picture, on grey.
range=$(region_range "$garage" 0 0 "$WIN_W" "$WIN_H") || fail "cannot read $garage"
read -r lo hi <<<"$range"
((hi - lo >= 100)) || fail "the garage looks blank: values $lo..$hi ($garage)"
reds=$("$CONVERT" "$garage" -alpha off -depth 8 txt:- |
  awk 'match($0, /\([0-9,]+\)/) { split(substr($0, RSTART + 1, RLENGTH - 2), v, ","); if (v[1] > 80 && v[2] * 3 < v[1] && v[3] * 3 < v[1]) n++ } END { print n + 0 }')
((reds > 300)) || fail "no red car in the garage: $reds red pixels ($garage)"

# The terrain: red-brown ground over most of the picture.
read -r r g b <<<"$(mean_rgb "$terrain" $((WIN_W / 4)) $((WIN_H / 4)) $((WIN_W / 2)) $((WIN_H / 2)))"
[[ -n $b ]] || fail "cannot read $terrain"
((r > 40 && r > g + 10 && r > b + 15)) || fail "the terrain is not red-brown: mean $r $g $b ($terrain)"

pass
