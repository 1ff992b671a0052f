#!/usr/bin/env bash
# The generated show plays through its opening and on into the first layer
# stills, with "skip" jumping over the quiet stretches: it starts at show time
# 14, jumps from 34 to 56 and from 60 to 94. Every effect of the opening is
# loaded on its keyframe, a screenshot in the build section (show time about
# 19 s: flag, logo and blood) is a real picture, and the show ends on its quit
# keyframe with status 0.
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
sleep 5.3 # show time 14 + 5.3: about 19 s
shot="$WORK/screen.png"
screenshot "$shot"
window_geometry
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
range=$(region_range "$shot" "$WIN_X" "$WIN_Y" "$WIN_W" "$WIN_H") ||
  fail "cannot read the window in $shot"
read -r lo hi <<<"$range"
((hi - lo >= 100 && hi >= 150)) ||
  fail "the picture at show time ~19 s looks blank: values $lo..$hi (screenshot: $shot)"

pass
