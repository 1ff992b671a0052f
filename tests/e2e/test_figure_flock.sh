#!/usr/bin/env bash
# The figure scene and the flock, played from the show's own script: both
# load their models and pictures, the figure stands over its chequered
# floor, the flock's daggers shine over the dark wall, and the program quits
# cleanly after them.
source "$(dirname "$0")/lib.sh" "$@"

START=183.5 # show time at launch
start_xvfb
new_work
# The show's script without the other effects' loads (a skip would load
# each of them, one a frame, before these scenes come round) and with a
# quit after the flock.
{
  echo "0 skip set $START"
  grep -vE '^[[:space:]]*[0-9.]+[[:space:]]+quit[[:space:]]' "$DATA/showrun.script" |
    grep -vE '^[[:space:]]*[0-9.]+[[:space:]]+[^[:space:]]+\.load([[:space:]]|$)' 
  grep -E '^[[:space:]]*[0-9.]+[[:space:]]+(figure|boids)\.load([[:space:]]|$)' "$DATA/showrun.script"
  echo "200.5 quit set 1"
} | write_script

# count_pixels FILE X Y W H CONDITION: pixels of the region, sampled every
# other row and column, that are "warm" (wood, brass) or "bright".
count_pixels() {
  "$CONVERT" "$1" -crop "$4x$5+$2+$3" +repage -sample 50% -alpha off -depth 8 txt:- |
    awk -v cond="$6" 'NR > 1 && match($0, /\([0-9,]+\)/) {
        split(substr($0, RSTART + 1, RLENGTH - 2), v, ",")
        r = v[1] + 0; g = v[2] + 0; b = v[3] + 0
        if (cond == "warm" && r > 120 && r > b + 60 && g > 60) n++
        if (cond == "bright" && r > 150 && g > 150 && b > 150) n++
      }
      END { print n + 0 }'
}

start_program --windowed
wait_log '^resettime [0-9]+\.[0-9]{2}$'
reset_at=$SECONDS
window_geometry

# Raw screenshots while the scenes play, looked at after the run: the
# figure scene until 192 s, then the flock.
grab_while_running root "$WORK" 0.25 0 $((reset_at + 17))

wait_exit 90
expect_status 0
expect_line "^it is quit keyframe!$"
expect_order "=initgl of figure" "=Loading layerit/boids/mannequin.obj" "=# of shapes : 7" \
  "=initgl of boids" "=Loading layerit/boids/tikari.obj" "=# of shapes : 1"
expect_no_line '^figure: '
expect_no_line '^boids: layerit/boids/tikari\.obj'

resources=$(resource_list) || fail "the resource list is not numbered in order"
for f in "texture 'layerit/boids/mannequin_d.jpg'" "texture 'layerit/boids/lattia.jpg'" \
  "texture 'layerit/boids/mannequin_n.jpg'" "model 'layerit/boids/mannequin.obj'" \
  "texture 'layerit/boids/tikari.jpg'" "model 'layerit/boids/tikari.obj'"; do
  grep -qF "$f" <<<"$resources" || fail "the resource list lacks $f"
done

# Frames come slowly on a loaded machine, so each check takes the best
# shot of its scene: the figure's chequered floor in the lower half with
# wood or brass on it, then the flock's bright blades over the dark wall.
best_floor=0
best_warm=0
best_bright=0
for ((i = 0; i < GRABS; i++)); do
  t=$((GRAB_AT[i] - reset_at))
  ((t <= 8 || t >= 10)) || continue
  shot="$WORK/grab$i.png"
  "$CONVERT" "xwd:$WORK/grab$i.xwd" -crop "${WIN_W}x${WIN_H}+$WIN_X+$WIN_Y" +repage "$shot" 2>/dev/null || continue
  if ((t <= 8)); then
    floor=$(count_pixels "$shot" 0 $((WIN_H / 2)) "$WIN_W" $((WIN_H / 2)) bright)
    warm=$(count_pixels "$shot" 0 0 "$WIN_W" "$WIN_H" warm)
    if ((floor > 2000 && warm > best_warm)); then
      best_floor=$floor
      best_warm=$warm
    fi
  else
    bright=$(count_pixels "$shot" 0 0 "$WIN_W" "$WIN_H" bright)
    ((bright > best_bright)) && best_bright=$bright
  fi
done
echo "best shots: figure $best_floor floor and $best_warm wood or brass pixels, flock $best_bright bright pixels"
((best_warm > 500)) || fail "no figure shot shows the floor with wood or brass on it ($WORK/grab*.png)"
((best_bright > 400)) || fail "at most $best_bright bright dagger pixels in the flock shots ($WORK/grab*.png)"

pass
