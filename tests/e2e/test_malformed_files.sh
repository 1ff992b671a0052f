#!/usr/bin/env bash
# Broken data, one case a run: empty and truncated versions of every file the
# show reads, scripts with garbage rows, non-finite and huge values and 10,000
# rows, images of 1x1 and 8192x8192 pixels, models with out-of-range indices
# and car paths of 0 and 1 records (these two only when the data has models or
# a "car.data"). Each case: the broken file is named in a message, the
# program neither crashes nor hangs, and the rest of the show plays on to its
# end and quits on a keyframe with status 0.
#
# A third argument picks groups of cases (images, files, script, sizes,
# models, car; all of them by default), so that the groups can run side by
# side; each run starts with its own reference run.
#
# Every run plays a test copy of the script that jumps through the show: a
# second of each scene named by a "#@scene" mark, then the last three seconds
# before the show's end and on. Its "skip" rows come first, so a cut at the
# end of the script leaves them. It has no "quit" row: the effects load one a
# frame, and on a loaded machine their loads lag far behind the jumps. Once
# the last stretch has come and the loads are all done, the test writes a
# script that quits half a second into the show and restarts the show (r) on
# it.
source "$(dirname "$0")/lib.sh" "$@"

WANTED=${3:-all}
want() { [[ $WANTED == all || " $WANTED " == *" $1 "* ]]; }

RUN_TIMEOUT=90

head_rows=$(awk '
  BEGIN { n = 0; end = 0 }
  $1 == "#@scene" && NF >= 3 { start[n++] = $2 + 0; next }
  /^[[:space:]]*#/ { next }
  $2 == "quit" && $3 == "set" && $1 + 0 > end { end = $1 + 0 }
  END {
    for (i = 1; i < n; i++)
      for (j = i; j > 0 && start[j - 1] > start[j]; j--) {
        t = start[j]; start[j] = start[j - 1]; start[j - 1] = t
      }
    if (n > 0 && end <= start[n - 1] + 3) end = start[n - 1] + 4
    if (end <= 3) end = 4
    skip = n > 0 ? start[0] : 0
    printf "0 skip set %g\n", skip
    for (i = 0; i < n; i++) {
      to = i + 1 < n ? start[i + 1] : end - 3
      if (to > start[i] + 1) { skip += to - start[i] - 1; printf "%g skip set %g\n", start[i] + 1, skip }
    }
    printf "last %g\n", end - 3
  }' "$DATA/showrun.script")
last_stretch=$(sed -n 's/^last //p' <<<"$head_rows")
head_rows=$(grep -v '^last ' <<<"$head_rows")
show_rows=$(grep -vE '^[[:space:]]*[0-9.eE+-]+[[:space:]]+(quit|skip)[[:space:]]' "$DATA/showrun.script")

start_xvfb

# fresh_case NAME: a new work dir holding the data and the jumping script.
fresh_case() {
  CASE=$1
  echo "case: $CASE"
  new_work
  printf '%s\n%s\n' "$head_rows" "$show_rows" >"$WORK/showrun.script"
}

# play: runs the show to its end (see above); it must quit on its keyframe,
# status 0.
play() {
  local end=$((SECONDS + LAUNCH_TIMEOUT))
  start_program --windowed "$@"
  driver_start
  until grep -aq '^resettime ' "$LOG" || ! running; do
    ((SECONDS < end)) || fail "[$CASE] the show did not start within ${LAUNCH_TIMEOUT}s"
    sleep 0.1
  done
  if running && wait_loads_done "$last_stretch"; then
    echo "0.5 quit set 1" >"$WORK/showrun.script"
    send_key r
  fi
  wait_exit "$RUN_TIMEOUT"
  echo "  played in $(grep -ac '^initgl of ' "$LOG") loads, status $STATUS"
  grep -qE 'ERROR: AddressSanitizer|runtime error:' "$WORK/stderr.txt" &&
    fail "[$CASE] sanitizer report: $(head -n 5 "$WORK/stderr.txt")"
  [[ $STATUS == 0 ]] || fail "[$CASE] exit status $STATUS, expected 0"
  grep -aqx 'it is quit keyframe!' "$LOG" || fail "[$CASE] the show did not reach its quit keyframe"
  expect_last_line "resources dumped."
  grep -aq 'assertion failed' "$LOG" && fail "[$CASE] an assertion failed"
  return 0
}

# named FILE...: each file is named in a log line other than the resource list.
named() {
  local f
  for f in "$@"; do
    grep -aqF -- "'$f'" < <(grep -av '^res [0-9]*: ' "$LOG") ||
      fail "[$CASE] no message names '$f'"
  done
}

# launch_effects / show_effects: the effects built at the launch and in the
# show's frames, one a line.
launch_effects() { sed -n '/^LAUNCH DEMO!$/q; s/^initgl of //p' "$LOG" | sort -u; }
show_effects() { sed -n '/^LAUNCH DEMO!$/,$ s/^initgl of //p' "$LOG" | sort -u; }

# The reference run: the files the show reads and the effects it loads.
fresh_case reference
play
read_files=$(resource_list | sed -n "s/^\(texture\|image\|model\|data\|music\|asset\) '\([^']*\)'.*/\2/p" |
  sort -u)
images=$(grep -E '\.(png|jpg)$' <<<"$read_files")
reference_effects=$(launch_effects)
[[ -n $images ]] || fail "the reference run read no image"
[[ -n $(show_effects) ]] || fail "the reference run loaded no effect in the show"
echo "the show reads: $(echo $read_files)"

# The rest of the show plays: every effect of the launch is built, and the
# timeline loads effects on its keyframes (how many depends on the frame rate:
# one load a frame).
same_effects() {
  local missing
  missing=$(comm -23 <(echo "$reference_effects") <(launch_effects))
  [[ -z $missing ]] || fail "[$CASE] effects not loaded at the launch: $(echo $missing)"
  [[ -n $(show_effects) ]] || fail "[$CASE] no effect loaded in the show"
}

# truncate_half FILE: keeps the first half of the file's bytes.
truncate_half() { truncate -s $(($(stat -c %s "$1") / 2)) "$1"; }

skipped=()
cases=0

if want images; then
# ---- every image the show reads: empty, then cut in half --------------------
for how in empty truncated; do
  fresh_case "images $how"
  while read -r f; do
    if [[ $how == empty ]]; then : >"$WORK/$f"; else truncate_half "$WORK/$f"; fi
  done <<<"$images"
  play
  # A PNG cut short does not load; a JPEG cut short loads what it has, grey
  # below, so only the empty ones and the PNGs must be reported.
  while read -r f; do
    if [[ $how == empty || $f == *.png ]]; then named "$f"; fi
  done <<<"$images"
  same_effects
  cases=$((cases + 1))
done
fi

if want files; then
# ---- the splash screenshot and the music -------------------------------------
for f in n9_shot.png 666.ogg; do
  for how in empty truncated; do
    fresh_case "$f $how"
    if [[ $how == empty ]]; then : >"$WORK/$f"; else truncate_half "$WORK/$f"; fi
    play
    # A cut Ogg stream plays what it has; an empty one does not open.
    [[ $how == empty || $f != *.ogg ]] && named "$f"
    same_effects
    cases=$((cases + 1))
  done
done
fi

if want script; then
# ---- the script: empty, cut in the middle of a row ----------------------------
fresh_case "script empty"
: >"$WORK/showrun.script"
start_program --windowed
wait_launch
named showrun.script
sleep 1
running || fail "[$CASE] the program ended by itself"
send_key q
wait_exit 30
expect_status 0
cases=$((cases + 1))

fresh_case "script truncated"
size=$(stat -c %s "$WORK/showrun.script")
truncate -s $((size * 2 / 3 + 3)) "$WORK/showrun.script"
play
cases=$((cases + 1))

# ---- scripts with bad rows (no new channel names: the table is nearly full) --
bad_rows() {
  fresh_case "$1"
  cat >>"$WORK/showrun.script"
  play
  cases=$((cases + 1))
}

bad_rows "script garbage rows" < <(
printf '%s\n' \
  'garbage' \
  '3 clear_red' \
  '3 clear_red bogus 1 2 3' \
  '3 clear_red linear' \
  '3 clear_red set 0.1 junk junk junk' \
  "3 $(printf 'x%.0s' {1..40}) set 1" \
  "3 clear_red set $(printf '9%.0s' {1..1500})" \
  $'\x01\x02\xff\xfe 3 \x7f' \
  '3	clear_red	set	0.05' \
  'x y z')
# (the log holds the garbage bytes now: read it as text all the same)
grep -aqE -- "unknown token 'bogus'" "$LOG" || fail "[$CASE] the unknown kind 'bogus' is not reported"
grep -aqE -- "channel name too long" "$LOG" || fail "[$CASE] the overlong channel name is not reported"

bad_rows "script nan and inf" < <(
printf '%s\n' \
  'nan clear_red set 1' \
  'inf .flash set 1' \
  '3 clear_red set nan' \
  '3.5 clear_red set inf' \
  '3 .fade set -inf' \
  '3 penta.rotate linear nan 0 1' \
  '3 penta.twist sinus inf nan inf' \
  '3 satanics.load expfade 1 nan 0 1' \
  '4 clear_red set 0.02')
grep -aqF "row time is not a finite number, row dropped: 'nan clear_red set 1" "$LOG" ||
  fail "[$CASE] the row with a NaN time is not reported"

bad_rows "script huge numbers" < <(
printf '%s\n' \
  '3 clear_red set 1e38' \
  '3.1 .flash set -1e38' \
  '3.2 penta.rotate set 3e38' \
  '3.3 satanics.load linear 1e-38 0 1e38' \
  '3.4 penta.twist sinus 0 1e38 1e38' \
  '1e38 .fade set 1' \
  '4 clear_red set 0.02')

bad_rows "script 10000 rows" < <(
  awk 'BEGIN { for (i = 0; i < 10000; i++) printf "%.3f clear_red set %.3f\n", 0.5 + i * 0.01, (i % 10) / 100 }')

fresh_case "script nan skip"
{
  echo "0.5 skip set nan"
  cat "$WORK/showrun.script"
} >"$WORK/showrun.script.new" && mv "$WORK/showrun.script.new" "$WORK/showrun.script"
play
cases=$((cases + 1))
fi

if want sizes; then
# ---- images of odd sizes -----------------------------------------------------
first_image=$(head -n 1 <<<"$images")
for size in 1x1 8192x8192; do
  fresh_case "images $size"
  if [[ $size == 1x1 ]]; then
    targets=$images # all of them
  else
    targets=$first_image # one is enough, and memory stays sane
  fi
  while read -r f; do
    if [[ $size == 1x1 ]]; then
      "$CONVERT" -size "$size" "xc:#808080" "$WORK/$f" || fail "cannot write $f"
    else
      # Too big for ImageMagick's limits here: a grey PGM picture (the image
      # loader knows it by its header, whatever the file is called).
      { printf 'P5\n8192 8192\n255\n'; head -c $((8192 * 8192)) /dev/zero | tr '\0' '\200'; } >"$WORK/$f" ||
        fail "cannot write $f"
    fi
  done <<<"$targets"
  play
  listed=$(resource_list)
  while read -r f; do
    grep -qF -- "texture '$f': $size flags" <<<"$listed" ||
      grep -qxF -- "image '$f'" <<<"$listed" ||
      fail "[$CASE] $f is not in the resource list as a $size picture"
  done <<<"$targets"
  same_effects
  cases=$((cases + 1))
done
fi

if want models; then
# ---- models: indices out of range, empty and cut files -----------------------
models=$(grep -E '\.obj$' <<<"$read_files")
if [[ -z $models ]]; then
  skipped+=("models (the show reads no .obj file yet)")
else
  for how in out-of-range empty truncated; do
    fresh_case "models $how"
    while read -r f; do
      case $how in
      out-of-range) sed -i -E 's/^f .*/f 1 2 999999/' "$WORK/$f" ;;
      empty) : >"$WORK/$f" ;;
      truncated) truncate_half "$WORK/$f" ;;
      esac
    done <<<"$models"
    play
    [[ $how == truncated ]] || while read -r f; do
      grep -aqF -- "$f" <(grep -ahv '^res [0-9]*: ' "$LOG" "$WORK/stderr.txt") ||
        fail "[$CASE] no message names $f"
    done <<<"$models"
    cases=$((cases + 1))
  done
fi
fi

if want car; then
# ---- the car path: 0 records, 1 record (20 bytes: five little-endian floats) -
if [[ ! -f $DATA/car.data ]]; then
  skipped+=("car path (no car.data in the data yet)")
else
  for records in 0 1; do
    fresh_case "car.data of $records records"
    if ((records == 0)); then
      : >"$WORK/car.data"
    else
      head -c 20 "$DATA/car.data" >"$WORK/car.data"
    fi
    play
    grep -aq 'car\.data' <(grep -av '^res [0-9]*: ' "$LOG") ||
      fail "[$CASE] no message names car.data"
    cases=$((cases + 1))
  done
fi
fi

echo "$cases cases played"
((cases > 0 || ${#skipped[@]} > 0)) || fail "no case played for the groups '$WANTED'"
for s in "${skipped[@]}"; do echo "SKIPPED: $s"; done
pass
