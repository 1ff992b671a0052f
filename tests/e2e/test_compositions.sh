#!/usr/bin/env bash
# The generated show's compositions of main D and the finale play with "skip"
# jumping between them: the titles (show time 208.6..212 s), the knife video
# on the television (220.2..224 s), the star ring with the credits (228..235 s)
# and the end wall (250..257 s). Each effect is loaded on its keyframe, the
# window grabbed twice a second shows each scene's colours where the scene
# puts them, in the show's order, and the show ends on its quit keyframe with
# status 0.
source "$(dirname "$0")/lib.sh" "$@"

start_xvfb
new_work
# Show time = wall time since the start + "skip": 205..212.3 (the first
# seconds leave room for a slow start-up), then 220.2..224, 228..235 and
# 250..257.
# Only these scenes' effects load (the rest of the show would load on the
# first frames, passing all its load keyframes at once).
{
  grep -vE '^[[:space:]]*[0-9.]+[[:space:]]+(quit|skip)[[:space:]]' "$DATA/showrun.script" |
    grep -vE '^[[:space:]]*[0-9.]+[[:space:]]+([A-Za-z0-9_]+\.load|ASS2\.LATAA)([[:space:]]|$)'
  grep -E '^[[:space:]]*[0-9.]+[[:space:]]+(oneruler|sexgods|puukotus|eu|theend)\.load([[:space:]]|$)' \
    "$DATA/showrun.script"
  echo "0 skip set 205"
  echo "212.3 skip set 212.9"
  echo "224 skip set 216.9"
  echo "235 skip set 231.9"
  echo "257 quit set 1"
} >"$WORK/showrun.script.new"
mv "$WORK/showrun.script.new" "$WORK/showrun.script"

# count_pixels FILE X Y W H AWK_CONDITION: how many pixels of the region
# satisfy the condition on r, g and b (0..255).
count_pixels() {
  "$CONVERT" "$1" -crop "$4x$5+$2+$3" +repage -alpha off -depth 8 txt:- |
    awk "NR > 1 && match(\$0, /\\([0-9,]+\\)/) {
        split(substr(\$0, RSTART + 1, RLENGTH - 2), v, \",\")
        r = v[1] + 0; g = v[2] + 0; b = v[3] + 0
        if ($6) n++
      }
      END { print n + 0 }"
}

start_program --windowed
wait_launch
window_geometry

# Grabs the window about twice a second until the show ends.
grab_while_running "$WIN_ID" "$WORK" 0.4 60
shots=$GRABS
wait_exit 60
expect_status 0
expect_line "it is quit keyframe!"

for effect in oneruler sexgods puukotus eu theend; do
  expect_line "initgl of $effect\$"
done
expect_line '^\* VORTA load$'
expect_line '^loading theend$'
expect_no_line "couldn't load"
expect_no_line "assertion failed"

# Regions below are of the grabbed window.
x=0 y=0 w=$WIN_W h=$WIN_H

# The titles: red lettering ("one ruler") across the middle of the screen.
titles() {
  local n
  n=$(count_pixels "$1" "$x" $((y + h / 4)) "$w" $((h / 2)) 'r > 150 && g < 90 && b < 90')
  ((n >= 500)) || { echo "only $n red pixels in the middle"; return 1; }
}

# The video: the lamp-lit blue wall of the video inside the television's
# screen, framed by the set's wood just below it.
video() {
  local n total
  n=$(count_pixels "$1" $((x + w / 3)) $((y + h / 4)) $((w / 3)) $((h / 8)) 'b > r + 20 && b > 60')
  total=$((w / 3 * (h / 8)))
  ((n * 2 >= total)) || { echo "$n of $total pixels blue in the screen"; return 1; }
  n=$(count_pixels "$1" $((x + w / 4)) $((y + h * 82 / 100)) $((w / 2)) $((h / 25)) 'r > b + 20 && r > 25')
  total=$((w / 2 * (h / 25)))
  ((n * 3 >= total)) || { echo "$n of $total pixels of wood below the screen"; return 1; }
}

# The credits: the gold title at the top and gold stars in the middle.
credits() {
  local n
  n=$(count_pixels "$1" "$x" "$y" "$w" $((h / 5)) 'r > 170 && g > 110 && b < 110')
  ((n >= 300)) || { echo "only $n gold pixels at the top"; return 1; }
  n=$(count_pixels "$1" "$x" $((y + h / 4)) "$w" $((h / 2)) 'r > 170 && g > 130 && b < 110')
  ((n >= 100)) || { echo "only $n gold pixels of stars"; return 1; }
}

# The end wall: red bricks beside the message, below the pictures.
endwall() {
  local n total
  n=$(count_pixels "$1" $((x + w / 10)) $((y + h * 55 / 100)) $((w * 3 / 20)) $((h * 17 / 100)) \
    'r > g + 30 && r > 50')
  total=$((w * 3 / 20 * (h * 17 / 100)))
  ((n * 3 >= total)) || { echo "$n of $total pixels brick red"; return 1; }
}

# The scenes in show order, each seen in a later grab than the one before.
scenes=(titles video credits endwall)
next=0 why=""
for ((k = 0; k < shots && next < ${#scenes[@]}; k++)); do
  shot="$WORK/grab$k.png"
  if ! "$CONVERT" "xwd:$WORK/grab$k.xwd" "$shot" 2>/dev/null; then
    why+=" grab $k unreadable;"
    continue
  fi
  scene=${scenes[$next]}
  if msg=$("$scene" "$shot"); then
    echo "$scene seen in grab $k"
    next=$((next + 1))
  else
    why+=" grab $k: $msg;"
  fi
done
((next == ${#scenes[@]})) || fail "${scenes[$next]} not seen in $shots grabs:$why (grabs in $WORK)"

pass
