#!/usr/bin/env bash
# The whole generated show in the address and undefined-behaviour sanitizer
# build of the program. A test copy of the script jumps through the show with
# "skip": every scene named by a "#@scene <start> <name>" mark plays for a few
# seconds, then the show jumps to the next one, and after the last scene to a
# second before the show's own end, so every load and kill keyframe is passed
# on the way. The show ends on its "quit" keyframe with status 0, the
# sanitizers report nothing (system libraries' leaks are suppressed in
# tests/lsan.supp), space presses show each scene on screen in turn, and the
# resource list printed at quit names no texture twice, but for the pictures
# that several effects load each for themselves.
source "$(dirname "$0")/lib.sh" "$@"

SCENE_SECONDS=${SANITIZED_SCENE_SECONDS:-5}
SUPPRESSIONS=$(realpath "$(dirname "$0")/../lsan.supp")

[[ $(ldd "$BIN") == *libasan* ]] || fail "$BIN is not a sanitizer build"
[[ -f $SUPPRESSIONS ]] || fail "no suppression file at $SUPPRESSIONS"

# The plan: one line a scene, "start length skip-value name", where the skip
# value is the one in force while the scene plays, and the rows of the test
# script. The show ends at its last "quit" row (or after the last scene).
plan=$(awk -v d="$SCENE_SECONDS" '
  BEGIN { n = 0; end = 0 }
  $1 == "#@scene" && NF >= 3 { start[n] = $2 + 0; name[n] = $3; n++; next }
  /^[[:space:]]*#/ { next }
  $2 == "quit" && $3 == "set" && $1 + 0 > end { end = $1 + 0 }
  END {
    if (n == 0) exit 1
    # scene marks in time order
    for (i = 1; i < n; i++)
      for (j = i; j > 0 && start[j - 1] > start[j]; j--) {
        t = start[j]; start[j] = start[j - 1]; start[j - 1] = t
        t = name[j]; name[j] = name[j - 1]; name[j - 1] = t
      }
    if (end <= start[n - 1]) end = start[n - 1] + d + 1
    skip = start[0]
    printf "row 0 skip set %g\n", skip
    for (i = 0; i < n; i++) {
      next_start = i + 1 < n ? start[i + 1] : end - 1
      len = next_start - start[i]
      if (len > d) len = d
      printf "scene %g %g %g %s\n", start[i], len, skip, name[i]
      leave = start[i] + len
      if (next_start > leave) {
        skip += next_start - leave
        printf "row %g skip set %g\n", leave, skip
      }
    }
    printf "row %g quit set 1\n", end
  }' "$DATA/showrun.script") || fail "no \"#@scene\" marks in $DATA/showrun.script"

start_xvfb
new_work
{
  grep -vE '^[[:space:]]*[0-9.eE+-]+[[:space:]]+(quit|skip)[[:space:]]' "$DATA/showrun.script"
  sed -n 's/^row //p' <<<"$plan"
} >"$WORK/showrun.script.new"
mv "$WORK/showrun.script.new" "$WORK/showrun.script"
echo "scenes (start length skip name):"
sed -n 's/^scene /  /p' <<<"$plan"

# Mesa's driver stays loaded to the end (see tests/CMakeLists.txt), after the
# sanitizer's runtime, which must come first.
asan_runtime=$(ldd "$BIN" | awk '/libasan/ { print $3 }')
driver=""
for d in /usr/lib/*/dri/swrast_dri.so /usr/lib/dri/swrast_dri.so; do
  [[ -f $d ]] && driver=$d && break
done
LD_PRELOAD="$asan_runtime${driver:+ $driver}" \
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
  LSAN_OPTIONS="suppressions=$SUPPRESSIONS:print_suppressions=0" \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  start_program --windowed
wait_log '^resettime [0-9]+\.[0-9]{2}$' 1 240

# Space every 0.4 s until the end prints the show time on screen: each scene
# must show up in these times (a slow frame swallows the presses made during
# it, so the stretches are a few seconds long).
window_geometry
while running; do
  DISPLAY=":$DISPLAY_NUM" xdotool mousemove $((WIN_X + WIN_W / 2)) $((WIN_Y + WIN_H / 2)) key space \
    >/dev/null 2>&1
  sleep 0.4
done
times=$(grep -E '^time: [0-9]+\.[0-9]{4}$' "$LOG" | cut -d' ' -f2)
while read -r _ start len skip name; do
  seen=$(awk -v s="$start" -v l="$len" '$1 >= s && $1 < s + l + 0.5 { n++ } END { print n + 0 }' \
    <<<"$times")
  ((seen > 0)) || fail "scene '$name' ($start s for $len s) never showed in the show times: $(echo $times)"
  echo "scene '$name': on screen at $seen space presses"
done < <(grep '^scene ' <<<"$plan")

wait_exit 30
if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$WORK/stderr.txt"; then
  sed -n '1,80p' "$WORK/stderr.txt"
  fail "the sanitizers reported the above"
fi
expect_status 0
expect_line '^it is quit keyframe!$'
expect_last_line "resources dumped."
expect_no_line "assertion failed"

listed=$(resource_list) || fail "the 'res N:' lines are not numbered 0..N-1 in order"
# Pictures that several effects load each for themselves, and how many of
# them do: the home screen's dissolve and the pentagram's smoke share a noise
# picture, the hand, globe, cross, skull and flock scenes the hand's normal
# maps, and the cross and the car (in its paint) the cloud sky. Any other
# picture listed twice was loaded twice by one effect.
declare -A shared_by=(
  ["layerit/noiseblur.jpg"]=2
  ["layerit/hand/normal_0.jpg"]=4
  ["layerit/hand/normal_1.jpg"]=5
  ["layerit/risti/sky.jpg"]=2
)
twice=$(grep "^texture '" <<<"$listed" | sort | uniq -c | awk '$1 > 1 { n = $1; $1 = ""; print n substr($0, 1) }')
while read -r count line; do
  [[ -z $line ]] && continue
  file=${line#"texture '"}
  file=${file%%"'"*}
  if [[ -n ${shared_by[$file]:-} ]] && ((count <= shared_by[$file])); then
    echo "known: listed $count times (effects of their own): $line"
    continue
  fi
  fail "texture listed more than once: $line ($count times)"
done <<<"$twice"
echo "$(grep -c "^texture '" <<<"$listed") textures, $(grep -c '^initgl of ' "$LOG") loads"

pass
