#!/usr/bin/env bash
# The picture reaches the window turned a quarter clockwise and filling the
# 480x854 window. The overlay image is replaced by a marker picture: black
# with a white 200x100 block in its top-left corner. With ".fade" 0 and
# ".flash" 1 the composite is 1 - overlay, so the screen is white except for
# a black block where the design's top-left corner lands: the window's
# top-right corner.
source "$(dirname "$0")/lib.sh" "$@"

start_xvfb
new_work
"$CONVERT" -size 854x480 xc:black -fill white -draw "rectangle 0,0 199,99" -quality 95 \
  "$WORK/layerit/linearbluroverlay.jpg" || fail "cannot make the marker picture"
write_script <<'SCRIPT'
0 mainfbo set 1
0 .fade set 0
0 .flash set 1
0 clear_red set 0
30 quit set 1
SCRIPT

start_program --windowed
wait_launch
wait_show 1.0 || fail "the program ended before show time 1 s"
shot="$WORK/screen.png"
screenshot "$shot"
window_geometry
send_key q
wait_exit 60
expect_status 0

((WIN_W == 480 && WIN_H == 854)) ||
  fail "window is ${WIN_W}x${WIN_H}, expected 480x854 (screenshot: $shot)"

# The marker: design x 0..199 runs down the window's top 200 rows, design
# y 0..99 runs leftwards from the window's right edge (x 380..479).
# name x y w h expected
checks=(
  "marker(top-right) 400 20 60 160 black"
  "top-left 20 20 80 160 white"
  "bottom-left 20 674 80 160 white"
  "bottom-right 380 674 80 160 white"
  "below-marker 400 240 60 60 white"
  "left-of-marker 300 20 50 160 white"
  "centre 200 380 80 80 white"
)
for c in "${checks[@]}"; do
  read -r name x y w h want <<<"$c"
  range=$(region_range "$shot" $((WIN_X + x)) $((WIN_Y + y)) "$w" "$h") ||
    fail "cannot read region $name of $shot"
  read -r lo hi <<<"$range"
  case $want in
  black) ((hi <= 60)) || fail "region $name ($x,$y ${w}x$h in the window) should be black, values $lo..$hi (screenshot: $shot)" ;;
  white) ((lo >= 200)) || fail "region $name ($x,$y ${w}x$h in the window) should be white, values $lo..$hi (screenshot: $shot)" ;;
  esac
done

pass
