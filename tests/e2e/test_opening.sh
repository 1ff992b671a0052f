#!/usr/bin/env bash
# The generated show plays through its opening and on into the first layer
# stills, with "skip" jumping over the quiet stretches: it starts at show time
# 14, jumps from 34 to 56 and from 60 to 94. Every effect of the opening is
# loaded on its keyframe, a screenshot in the build section (show time 18 s to
# 22.4 s) shows the flag's blue and the logo's white letters where the scene
# puts them, one at 24.6 s to 27.9 s the lizard's green head and the sky's
# blue, and the show ends on its quit keyframe with status 0.
source "$(dirname "$0")/lib.sh" "$@"

start_xvfb
new_work
{
  grep -vE '^[[:space:]]*[0-9.]+[[:space:]]+(quit|skip)[[:space:]]' "$DATA/showrun.script"
  echo "0 skip set 14"
  echo "34 skip set 36"
  echo "60 skip set 70"
  echo "98 quit set 1"
} >"$WORK/showrun.script.new"
mv "$WORK/showrun.script.new" "$WORK/showrun.script"

start_program --windowed
wait_launch
window_geometry
# The flag with the logo settled on it, 18 s to 22.4 s (the last slash of
# blood comes down the middle after that).
shot="$WORK/screen.png"
after_load 18.0 euflag
grab_one "$FROM" 22.4 window "$shot" "the flag"
flag_time=$SHOT_SPAN
# The haloed lizard in front of the scrolling sky, 24.6 s to 27.9 s.
lizard="$WORK/lizard.png"
after_load 24.6 skyscroll lisko
grab_one "$FROM" 27.9 window "$lizard" "the lizard"
lizard_time=$SHOT_SPAN
wait_exit 120
expect_status 0
expect_line "it is quit keyframe!"

for effect in extendfade firstscreen qorlogo satanics blood euflag skyscroll lisko guns \
  portrait brussels voteqor sellpointscreen; do
  expect_line "initgl of $effect\$"
done
expect_line "sellpointscreen init\?"
expect_line "satanics init\?"
expect_no_line "assertion failed"

# Not blank: the window shows more than one flat colour, and bright parts.
range=$(region_range "$shot" 0 0 "$WIN_W" "$WIN_H") ||
  fail "cannot read the window in $shot"
read -r lo hi <<<"$range"
((hi - lo >= 100 && hi >= 150)) ||
  fail "the picture at show time $flag_time looks blank: values $lo..$hi (screenshot: $shot)"

# region_mean FILE X Y W H: prints the region's mean "R G B" (0..255).
region_mean() {
  "$CONVERT" "$1" -crop "$4x$5+$2+$3" +repage -alpha off -scale '1x1!' -depth 8 txt:- |
    sed -n '2s/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p'
}
# white_pixels FILE X Y W H: pixels of the region with every channel >= 200.
white_pixels() {
  "$CONVERT" "$1" -crop "$4x$5+$2+$3" +repage -alpha off -depth 8 txt:- |
    awk -F'[(,)]' 'NR > 1 && $2 >= 200 && $3 >= 200 && $4 >= 200 { n++ } END { print n + 0 }'
}

# The flag's blue fills the band above the ring of stars, in the window's
# middle (80x60 pixels at 200,140 of the 480x854 window).
read -r r g b <<<"$(region_mean "$shot" 200 140 80 60)"
((b >= 100 && r <= 40 && g <= 70)) ||
  fail "no flag blue above the stars at show time $flag_time: mean ($r, $g, $b) (screenshot: $shot)"
# The logo's white letters lie across the middle (a 360x20 band at 60,375).
white=$(white_pixels "$shot" 60 375 360 20)
((white >= 1000)) ||
  fail "no white logo letters across the middle at show time $flag_time: $white white pixels (screenshot: $shot)"

# The lizard's green head in the middle (60x40 at 210,330) and the sky's blue
# at the top (80x40 at 200,20).
read -r r g b <<<"$(region_mean "$lizard" 210 330 60 40)"
((g >= 150 && g >= r + 50 && g >= b + 80)) ||
  fail "no green lizard head in the middle at show time $lizard_time: mean ($r, $g, $b) (screenshot: $lizard)"
read -r r g b <<<"$(region_mean "$lizard" 200 20 80 40)"
((b >= 150 && b >= r + 80)) ||
  fail "no sky blue above the lizard at show time $lizard_time: mean ($r, $g, $b) (screenshot: $lizard)"

pass
