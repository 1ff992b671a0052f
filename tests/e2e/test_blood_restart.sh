#!/usr/bin/env bash
# A restart of the show (r) after the blood-stained flag: the flag comes back
# clean. A test copy of the script starts at 12 s and holds the flag still
# from 16 s to 40 s (no fade-in, no flashes, no group logo over it, none of
# the sprite scenes after it), so pictures at the same show time can be
# compared; its four slashes of blood come eight seconds later than in the
# show, and the blood pass stops during the last one, so drops are still in
# the air then. The first pass plays the flag and its slashes; r is pressed
# after them. Before r the script is edited to spray no blood at all, so
# whatever blood shows in the second pass is left from the first. Checks:
# the flag at about 17 s looks the same in both passes (on the first it is
# fresh), and in the second pass it stays so after the blood pass has run
# again from 25.9 s, where the drops left in the air would land; the first
# pass did show blood.
source "$(dirname "$0")/lib.sh" "$@"

SKIP=12
STILL_FROM=16.2 STILL_TO=25.8 # the flag held still, no blood yet
FRESH_AT=16.8
SHIFT=8                       # the slashes come this much later than in the show
BLOOD_ON=25.9
BLOOD_OFF=31.0                # in the last slash (30.5 to 31.3)
BLOODY_AT=28.0                # some slashes are on the flag
LATER_AT=28.0                 # second pass: the blood pass has run since 25.9
RESTART_AT=31.5               # the flag stays until 40

start_xvfb
new_work
# script_copy SPRAY: the test copy. With SPRAY=0 it sprays no blood: the
# spray's rows move past the show's end, so every channel keeps its place in
# the table, which the restart needs.
script_copy() {
  grep -vE '^[[:space:]]*[0-9.]+[[:space:]]+(quit|skip|\.flash|euflag[.a-z]*|updateblood|qorlogo[.a-z]*|skyscroll[.a-z]*|lisko[.a-z]*|guns[.a-z]*|portrait[.a-z]*)([[:space:]]|$)' \
    "$DATA/showrun.script" |
    awk -v spray="$1" -v shift="$SHIFT" '$2 ~ /^blood\.[xy]$/ { $1 = spray == 0 ? 1000 : $1 + shift } { print }'
  echo "0 skip set $SKIP"
  echo "14.0 euflag.load"
  echo "16.0 euflag set 1"
  echo "39.9 euflag set 0"
  echo "40.0 euflag.kill"
  echo "$BLOOD_ON updateblood set 1"
  echo "$BLOOD_OFF updateblood set 0"
}
script_copy 1 >"$WORK/showrun.script.new"
mv "$WORK/showrun.script.new" "$WORK/showrun.script"
grep -qE 'blood\.x' "$WORK/showrun.script" || fail "the test copy sprays no blood"

start_program --windowed
wait_launch
window_geometry
WIN_ID=$(DISPLAY=":$DISPLAY_NUM" xdotool search --name "QOR reelcore V3" | head -n 1)
resets=1

# key KEY: sent with the pointer over the window (its place found once).
key() {
  DISPLAY=":$DISPLAY_NUM" xdotool mousemove $((WIN_X + WIN_W / 2)) $((WIN_Y + WIN_H / 2)) key "$1" ||
    fail "xdotool could not send key '$1'"
}

# show_time: presses space and prints the show time the program logs for it.
show_time() {
  local presses
  presses=$(count_lines '^time: [0-9]+\.[0-9]{4}$')
  key space
  wait_log '^time: [0-9]+\.[0-9]{4}$' $((presses + 1)) 30
  grep -E '^time: [0-9]+\.[0-9]{4}$' "$LOG" | tail -n 1 | cut -d' ' -f2
}

# wait_show T: sleeps until the show time is about T. The show time runs with
# the wall clock from the space press on, however late its line is read.
wait_show() {
  local pressed now wait
  pressed=$(date +%s.%N)
  now=$(show_time)
  wait=$(awk -v t="$1" -v n="$now" -v p="$pressed" -v w="$(date +%s.%N)" \
    'BEGIN { s = p + (t - n) - w; print (s > 0 ? s : 0) }')
  sleep "$wait"
}

# shot NAME LO HI: the window as NAME.png, taken between show times LO and HI:
# a space press right before the picture and one right after it tell when.
shot() {
  local presses t0 t1
  presses=$(count_lines '^time: [0-9]+\.[0-9]{4}$')
  key space
  xwd -silent -id "$WIN_ID" -display ":$DISPLAY_NUM" >"$WORK/$1.xwd" || fail "screenshot failed"
  key space
  wait_log '^time: [0-9]+\.[0-9]{4}$' $((presses + 2)) 30
  read -r t0 t1 <<<"$(grep -E '^time: [0-9]+\.[0-9]{4}$' "$LOG" | tail -n 2 | cut -d' ' -f2 | tr '\n' ' ')"
  awk -v a="$t0" -v b="$t1" -v lo="$2" -v hi="$3" 'BEGIN { exit !(a >= lo && b <= hi) }' ||
    fail "picture '$1' taken between show times $t0 and $t1, not within $2..$3 (a loaded machine?)"
  "$CONVERT" "xwd:$WORK/$1.xwd" "$WORK/$1.png" || fail "cannot convert $1.xwd"
}

# The first pass: the fresh flag, then the flag with its blood.
wait_log '^initgl of euflag$'
wait_show "$FRESH_AT"
shot fresh "$STILL_FROM" "$STILL_TO"
wait_show "$BLOODY_AT"
shot bloody 26.5 39.8
wait_show "$RESTART_AT"
running || fail "the show ended in the first pass"
# The second pass sprays nothing: the restart reloads the edited script.
script_copy 0 >"$WORK/showrun.script.new"
mv "$WORK/showrun.script.new" "$WORK/showrun.script"
key r
resets=$((resets + 1))
wait_log '^resettime [0-9]+\.[0-9]{2}$' "$resets" 60

# The second pass.
wait_show "$FRESH_AT"
shot again "$STILL_FROM" "$STILL_TO"
wait_show "$LATER_AT"
shot later 26.5 39.8
key q
wait_exit 60
expect_status 0
expect_no_line "assertion failed"
(($(count_lines '^initgl of blood$') == 1)) || fail "the blood was loaded again by the restart"
# Pressed later, r would come after the flag's unload and the second pass would load it again.
(($(count_lines '^initgl of euflag$') == 1)) || fail "r was pressed after the flag's unload (a loaded machine?)"

# changed FILE1 FILE2: the count of pixels that differ by more than 40 in a channel.
changed() {
  "$CONVERT" "$1" "$2" -compose difference -composite -alpha off -depth 8 txt:- |
    awk 'NR > 1 && match($0, /\([0-9,]+\)/) {
        split(substr($0, RSTART + 1, RLENGTH - 2), v, ",")
        m = v[1]; if (v[2] > m) m = v[2]; if (v[3] > m) m = v[3]
        if (m > 40) n++
      }
      END { print n + 0 }'
}

range=$(region_range "$WORK/fresh.png" 0 0 "$WIN_W" "$WIN_H") || fail "cannot read fresh.png"
read -r lo hi <<<"$range"
((hi - lo >= 100)) || fail "the flag picture looks blank: values $lo..$hi"

blood=$(changed "$WORK/fresh.png" "$WORK/bloody.png")
again=$(changed "$WORK/fresh.png" "$WORK/again.png")
later=$(changed "$WORK/fresh.png" "$WORK/later.png")
echo "pixels changed from the fresh flag: $blood by the first pass's blood, $again after the restart, $later after the second blood pass"
((blood >= 2000)) || fail "the first pass shows no blood on the flag ($blood pixels changed; $WORK)"
((again <= 100)) || fail "after the restart the flag carries the last pass's blood ($again pixels changed; $WORK)"
((later <= 100)) || fail "drops of the last pass landed on the flag after the restart ($later pixels changed; $WORK)"

pass
