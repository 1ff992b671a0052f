#!/usr/bin/env bash
# The pyramid, the sky dome and the point cloud on the generated data: they
# load, draw and quit cleanly. The lit pyramid stands in the lower middle
# of the portrait picture with nothing above it; then the orange stream
# fills the middle. The sky dome is drawn throughout with the car camera as
# it stands before the car has drawn (the identity), which shows nothing.
# Pictures of each scene are taken while it lasts, and one of them must show
# it, since a loaded machine runs the show at an uneven pace.
source "$(dirname "$0")/lib.sh" "$@"

start_xvfb
new_work
write_script <<'SCRIPT'
0   mainfbo        set 0
0   clear_red      set 0
0.1 pyramid.load
0.2 particles.load
0.3 sky.load
0   sky            set 1
0   sky.rot        linear 18 0 30
0   pyramid        set 2
0   pyramid.y      set -6.7
0   pyramid.rot    set 0
12  pyramid        set 0
12  particles      set 1
12  particles.rp   set 1
18  quit           set 1
SCRIPT

start_program --windowed
wait_launch
window_geometry
((WIN_W == 480 && WIN_H == 854)) || fail "window is ${WIN_W}x${WIN_H}, expected 480x854"

# Pictures of each scene while it lasts, half a second apart, looked at
# after the run (on a loaded machine looking takes longer than a scene).
mkdir -p "$WORK/pyramid" "$WORK/stream"
after_load 0.3 pyramid particles sky
grab_shots "$FROM" 11.9 window "$WORK/pyramid" 8 0.5
((SHOTS > 0)) || too_slow "the pyramid" "$FROM" 11.9
pyramid_shots=$SHOTS
grab_shots 12.5 17.9 window "$WORK/stream" 8 0.5
((SHOTS > 0)) || too_slow "the stream" 12.5 17.9
stream_shots=$SHOTS
wait_exit 60
expect_status 0

# mean_rgb FILE X Y W H: mean red, green and blue (0..255) of a region.
mean_rgb() {
  "$CONVERT" "$1" -crop "$4x$5+$2+$3" +repage -alpha off \
    -format '%[fx:int(255*mean.r)] %[fx:int(255*mean.g)] %[fx:int(255*mean.b)]' info:
}
# The lit pyramid in the lower middle, nothing above it.
pyramid_seen() {
  local lo hi
  read -r lo hi <<<"$(region_range "$1" 140 580 200 150)" || return 1
  ((hi >= 60)) || return 1
  read -r lo hi <<<"$(region_range "$1" 40 40 400 380)" || return 1
  ((hi <= 12))
}
# Orange points across the middle.
stream_seen() {
  local r g b
  read -r r g b <<<"$(mean_rgb "$1" 100 200 280 450)" || return 1
  ((r >= 12 && r > g + 6 && g >= b))
}
# seen DIR SHOTS CHECK: one of the pictures DIR/grab<K>.ppm passes CHECK.
seen() {
  local k
  for ((k = 0; k < $2; k++)); do
    "$3" "$1/grab$k.ppm" && return 0
  done
  return 1
}
seen "$WORK/pyramid" "$pyramid_shots" pyramid_seen ||
  fail "no picture shows the lit pyramid alone in the lower middle (pictures in $WORK/pyramid)"
seen "$WORK/stream" "$stream_shots" stream_seen ||
  fail "no picture shows the orange stream (pictures in $WORK/stream)"

for name in pyramid particles sky; do
  expect_line "^initgl of $name\$"
done
expect_line '^# of shapes : 4$'
expect_line '^# of shapes : 1$'
expect_no_line "couldn't load|left empty|holds nothing|no slot|eyelids stay closed"
[[ ! -s $WORK/stderr.txt ]] || fail "standard error: $(head -n 3 "$WORK/stderr.txt")"
expect_line '^it is quit keyframe!$'
expect_last_line "resources dumped."
pass
