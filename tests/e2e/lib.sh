# Shared helpers of the end-to-end tests. Source it from a test script:
#   source "$(dirname "$0")/lib.sh" "$@"
# with the arguments <reelcore binary> <generated data dir>.
#
# Every test gets its own Xvfb (the server picks a free display itself), its
# own work dir holding a copy of the data, and runs the program there with
# dummy audio and Mesa's software renderer. Whatever the test started is
# stopped when it exits.

set -uo pipefail

if (($# < 2)); then
  echo "usage: $0 <reelcore binary> <data dir>" >&2
  exit 2
fi
BIN=$(realpath "$1")
DATA=$(realpath "$2")
[[ -x $BIN ]] || { echo "FAIL: no program at '$1'"; exit 1; }
[[ -d $DATA ]] || { echo "FAIL: no data dir at '$2'"; exit 1; }

TEST_NAME=$(basename "$0" .sh)
E2E_DIR=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
CONVERT=/usr/bin/convert
LAUNCH_TIMEOUT=${E2E_LAUNCH_TIMEOUT:-120}

XVFB_PID=""
DISPLAY_NUM=""
WIN_ID=""
PROG_PID=""
WORK=""
LOG=""
WORK_DIRS=()
KEEP_WORK=${E2E_KEEP:-0}

cleanup() {
  local rc=$?
  driver_stop
  if [[ -n $PROG_PID ]] && kill -0 "$PROG_PID" 2>/dev/null; then
    kill "$PROG_PID" 2>/dev/null
    sleep 0.2
    kill -9 "$PROG_PID" 2>/dev/null
  fi
  if [[ -n $XVFB_PID ]] && kill -0 "$XVFB_PID" 2>/dev/null; then
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
  fi
  if ((rc == 0 && KEEP_WORK == 0)); then
    for d in "${WORK_DIRS[@]}"; do rm -rf "$d"; done
  elif ((${#WORK_DIRS[@]})); then
    echo "work dirs kept: ${WORK_DIRS[*]}"
  fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# fail MESSAGE: report, show the end of the current log and stop the test.
fail() {
  echo "FAIL [$TEST_NAME]: $*"
  if [[ -n $LOG && -f $LOG ]]; then
    echo "---- last lines of $LOG ----"
    tail -n 25 "$LOG"
    echo "----"
  fi
  exit 1
}

pass() {
  echo "PASS [$TEST_NAME]"
  exit 0
}

# start_xvfb: a private X server; sets DISPLAY_NUM.
start_xvfb() {
  local dir fd_file n
  dir=$(mktemp -d /tmp/reelcore-e2e-x.XXXXXX)
  WORK_DIRS+=("$dir")
  fd_file="$dir/displayfd"
  # -displayfd lets the server take the first free display number and tell
  # us which one, so tests running side by side never collide.
  # Key autorepeat after a minute only: on a loaded machine the release of a
  # sent key can come late enough to repeat it.
  # No reset when the last client leaves: the server would drop the program
  # if it connected just as the readiness probe below disconnected.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -ardelay 60000 -noreset \
    3>"$fd_file" >"$dir/xvfb.log" 2>&1 &
  XVFB_PID=$!
  for ((n = 0; n < 200; n++)); do
    DISPLAY_NUM=$(head -n 1 "$fd_file" 2>/dev/null | tr -dc '0-9')
    [[ -n $DISPLAY_NUM ]] && break
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  if [[ -z $DISPLAY_NUM ]]; then
    cat "$dir/xvfb.log"
    fail "Xvfb did not start"
  fi
  for ((n = 0; n < 200; n++)); do
    if DISPLAY=:$DISPLAY_NUM xdotool getdisplaygeometry >/dev/null 2>&1; then
      return 0
    fi
    sleep 0.1
  done
  fail "display :$DISPLAY_NUM does not answer"
}

# new_work: a fresh work dir with a copy of the data; sets WORK and LOG.
new_work() {
  WORK=$(mktemp -d "/tmp/reelcore-e2e-$TEST_NAME.XXXXXX")
  WORK_DIRS+=("$WORK")
  cp -r "$DATA"/. "$WORK"/ || fail "cannot copy the data dir '$DATA'"
  rm -rf "$WORK/texture_list.txt"
  LOG="$WORK/log.txt"
}

# write_script: stdin becomes the work dir's showrun.script.
write_script() {
  cat >"$WORK/showrun.script"
}

# start_program [switches...]: runs the program in the work dir; the log is
# LOG. AUDIO_DRIVER (default dummy) is the SDL audio driver. Standard output
# is made line-buffered so the log can be followed while it runs.
start_program() {
  : >"$LOG"
  WIN_ID=""
  (
    cd "$WORK" || exit 99
    unset XAUTHORITY
    exec env SDL_AUDIODRIVER="${AUDIO_DRIVER:-dummy}" LIBGL_ALWAYS_SOFTWARE=1 \
      DISPLAY=":$DISPLAY_NUM" stdbuf -oL "$BIN" "$@" >"$LOG" 2>"$WORK/stderr.txt"
  ) &
  PROG_PID=$!
}

running() {
  [[ -n $PROG_PID ]] && kill -0 "$PROG_PID" 2>/dev/null
}

# count_lines REGEX: lines of the log matching the extended regex.
count_lines() {
  grep -cE -- "$1" "$LOG" 2>/dev/null
}

# wait_log REGEX [COUNT] [TIMEOUT]: until COUNT lines (default 1) match.
wait_log() {
  local re=$1 want=${2:-1} timeout=${3:-$LAUNCH_TIMEOUT} end
  end=$((SECONDS + timeout))
  while true; do
    (($(count_lines "$re") >= want)) && return 0
    if ! running; then
      sleep 0.2 # let the last output land
      (($(count_lines "$re") >= want)) && return 0
      fail "the program ended before $want line(s) matching '$re' were logged"
    fi
    ((SECONDS >= end)) && fail "no $want line(s) matching '$re' within ${timeout}s"
    sleep 0.1
  done
}

# wait_launch: until the show runs its loop and takes keys.
wait_launch() {
  driver_start
  wait_log '^LAUNCH DEMO!$'
  wait_log '^resettime [0-9]+\.[0-9]{2}$'
  sleep 0.5
}

# wait_exit [TIMEOUT]: waits for the program's end; sets STATUS.
STATUS=""
wait_exit() {
  local timeout=${1:-60} end
  end=$((SECONDS + timeout))
  while running; do
    if ((SECONDS >= end)); then
      kill -9 "$PROG_PID" 2>/dev/null
      wait "$PROG_PID" 2>/dev/null
      PROG_PID=""
      fail "the program did not exit within ${timeout}s"
    fi
    sleep 0.1
  done
  wait "$PROG_PID"
  STATUS=$?
  PROG_PID=""
}

# expect_status N: after wait_exit.
expect_status() {
  [[ $STATUS == "$1" ]] || fail "exit status $STATUS, expected $1"
}

expect_line() {
  grep -qE -- "$1" "$LOG" || fail "no log line matches '$1'"
}

expect_no_line() {
  local hit
  hit=$(grep -m1 -E -- "$1" "$LOG") && fail "unexpected log line: '$hit'"
  return 0
}

expect_last_line() {
  local last
  last=$(tail -n 1 "$LOG")
  [[ $last == "$1" ]] || fail "last log line is '$last', expected '$1'"
}

# expect_order ITEM...: the items occur in the log in this order (each one
# found after the line of the one before). An item is "=TEXT" for a whole
# line or "^TEXT" for a line starting with TEXT.
expect_order() {
  local missing
  missing=$(awk -v items="$(printf '%s\n' "$@")" '
    BEGIN { n = split(items, want, "\n"); if (want[n] == "") n--; i = 1 }
    i <= n {
      kind = substr(want[i], 1, 1); text = substr(want[i], 2)
      if ((kind == "=" && $0 == text) || (kind == "^" && index($0, text) == 1)) i++
    }
    END { if (i <= n) print want[i] }' "$LOG")
  [[ -z $missing ]] ||
    fail "start-up order: '${missing:1}' missing or out of order (items: $*)"
}

# resource_list: the log's "res N: line" lines without the prefix; fails
# unless they are numbered 0..N-1 in order.
resource_list() {
  awk '
    /^res [0-9]+: / {
      split($0, a, ":"); num = substr(a[1], 5) + 0
      if (num != count) { printf "bad number %d at position %d\n", num, count > "/dev/stderr"; bad = 1 }
      count++
      print substr($0, index($0, ": ") + 2)
    }
    END { exit bad }' "$LOG"
}

# window_geometry: sets WIN_ID and WIN_X WIN_Y WIN_W WIN_H of the program's
# window.
window_geometry() {
  local out id
  id=$(DISPLAY=":$DISPLAY_NUM" xdotool search --name "QOR reelcore V3" 2>/dev/null | head -n 1)
  [[ -n $id ]] || fail "no window titled 'QOR reelcore V3'"
  WIN_ID=$id
  out=$(DISPLAY=":$DISPLAY_NUM" xdotool getwindowgeometry --shell "$id") ||
    fail "no geometry for window $id"
  WIN_X=$(sed -n 's/^X=//p' <<<"$out")
  WIN_Y=$(sed -n 's/^Y=//p' <<<"$out")
  WIN_W=$(sed -n 's/^WIDTH=//p' <<<"$out")
  WIN_H=$(sed -n 's/^HEIGHT=//p' <<<"$out")
}

# ---- Keys, show time and grabs ----------------------------------------------
# Space makes the program log "time: T", T being the show time of the picture
# it has just put on the screen: it takes keys right after showing a frame.
# So once the line is logged, the screen shows a picture of show time T or
# later, and a grab taken after one press was answered and before the next
# one was sent shows a picture of a show time between the two answers. The
# show time runs with the wall clock (jumps of "skip" rows aside), however
# slowly the frames come; what a loaded machine delays is the frames, the
# effects' loads (one a frame) and the test's own steps.
#
# Keys, answers and grabs go through driver.py, which keeps one X connection
# for the program's run and presses keys with xdotool: starting xwd for each
# grab takes long enough on a loaded machine to make its bracket too wide.

TIME_RE='^time: [0-9]+\.[0-9]{4}$'
KEY_TIMEOUT=${E2E_KEY_TIMEOUT:-180} # a frame that loads a huge picture takes long on a loaded machine
DRIVER_FOR=""
DRIVER_REPLY=""

# driver_start: starts driver.py for the current run of the program (in
# the background: a loaded machine takes seconds to start Python).
driver_start() {
  driver_stop
  coproc DRIVER {
    exec env DISPLAY= python3 "$E2E_DIR/driver.py" ":$DISPLAY_NUM" "$LOG" "$PROG_PID" "$KEY_TIMEOUT"
  }
  DRIVER_FOR=$PROG_PID
}

driver_stop() {
  if [[ -n ${DRIVER_PID:-} ]] && kill -0 "$DRIVER_PID" 2>/dev/null; then
    kill "$DRIVER_PID" 2>/dev/null
    wait "$DRIVER_PID" 2>/dev/null
  fi
  DRIVER_FOR=""
}

# driver COMMAND...: one command to driver.py; sets DRIVER_REPLY.
driver() {
  if [[ $DRIVER_FOR != "$PROG_PID" || -z ${DRIVER_PID:-} ]] || ! kill -0 "$DRIVER_PID" 2>/dev/null; then
    driver_start
  fi
  printf '%s\n' "$*" >&"${DRIVER[1]:-}" || fail "the test driver does not take '$*'"
  IFS= read -r -t $((KEY_TIMEOUT + 60)) DRIVER_REPLY <&"${DRIVER[0]:-}" ||
    fail "the test driver did not answer '$*'"
}

# send_key KEY: KEY pressed over the program's window, so that it reaches
# the program without a window manager giving it the focus.
send_key() {
  [[ -n $WIN_ID ]] || window_geometry
  driver key "$WIN_ID" "$1"
  [[ $DRIVER_REPLY == ok ]] || fail "could not send key '$1': $DRIVER_REPLY"
}

# tenk TIME: sets TENK to TIME (seconds, up to four decimals) in units of
# 0.1 ms, for comparing and adding times in the shell itself: on a loaded
# machine every process started for it costs a good part of a frame.
TENK=0
tenk() {
  local v=$1 int frac=""
  int=${v%%.*}
  [[ $v == *.* ]] && frac=${v#*.}
  frac="${frac}0000"
  TENK=$((10#${int:-0} * 10000 + 10#${frac:0:4}))
}

# seconds_of TENK: prints a time in units of 0.1 ms as seconds.
seconds_of() {
  printf '%d.%04d' $(($1 / 10000)) $(($1 % 10000))
}

# ask_time: presses space and waits for the answer; sets SHOW_TIME, and
# SHOW_TIME_AT to the wall clock (EPOCHREALTIME) when it came. Returns 1 when
# the program ended without answering; fails after KEY_TIMEOUT seconds
# without an answer.
SHOW_TIME=""
SHOW_TIME_AT=""
ask_time() {
  [[ -n $WIN_ID ]] || window_geometry
  driver time "$WIN_ID"
  case $DRIVER_REPLY in
  "time "*)
    SHOW_TIME=${DRIVER_REPLY#time }
    SHOW_TIME_AT=$EPOCHREALTIME
    ;;
  ended) return 1 ;;
  timeout) fail "no show time logged within ${KEY_TIMEOUT}s of a space press" ;;
  *) fail "could not ask the show time: $DRIVER_REPLY" ;;
  esac
}

# show_time: ask_time, failing if the program ended.
show_time() {
  ask_time || fail "the program ended before it logged the show time"
}

# sleep_until T: sleeps until the show time should be T by the last answer
# (SHOW_TIME at SHOW_TIME_AT) and the wall clock, for STEP_SECONDS at most;
# at once if that is unknown. Jumps of "skip" rows and restarts make the
# guess wrong: the callers check the show time after it and go on, a step at
# a time, so that a jump forward is not slept through.
STEP_SECONDS=2
sleep_until() {
  local now
  [[ -n $SHOW_TIME && -n $SHOW_TIME_AT ]] || return 0
  tenk "$1"
  local target=$TENK
  tenk "$SHOW_TIME"
  local known=$TENK
  tenk "$EPOCHREALTIME"
  now=$TENK
  tenk "$SHOW_TIME_AT"
  local wait=$((target - known - (now - TENK)))
  ((wait > STEP_SECONDS * 10000)) && wait=$((STEP_SECONDS * 10000))
  ((wait > 0)) && sleep "$(seconds_of "$wait")"
  return 0
}

# wait_show T: returns once the screen shows a picture of show time T or
# later (SHOW_TIME tells which). Returns 1 if the program ended first.
wait_show() {
  local t end
  tenk "$1"
  t=$TENK
  sleep_until "$1"
  ask_time || return 1
  tenk "$SHOW_TIME"
  end=$((SECONDS + (t - TENK) / 10000 + LAUNCH_TIMEOUT))
  while ((TENK < t)); do
    ((SECONDS < end)) || fail "the show time stays at $SHOW_TIME, short of $1"
    sleep_until "$1"
    ask_time || return 1
    tenk "$SHOW_TIME"
  done
}

# after_load LO EFFECT...: waits until each effect has loaded ("initgl of
# EFFECT"); sets FROM to the later of LO and a show time past the frame of
# the last load: an effect draws from the frame after its load on, and on a
# loaded machine the loads (one a frame) can lag behind their keyframes.
FROM=""
after_load() {
  local lo=$1 effect
  shift
  for effect in "$@"; do
    wait_log "^initgl of $effect\$"
  done
  show_time
  tenk "$SHOW_TIME"
  local past=$((TENK + 1))
  tenk "$lo"
  FROM=$(seconds_of $((past > TENK ? past : TENK)))
}

# wait_loads_done T: waits until the show time is T or later and every load
# of an effect asked for by then is done: the loads take a frame each, one
# after the other, and on a loaded machine they can lag far behind their
# keyframes. Done when a frame goes by without one: no "initgl of" line
# between the answers to two space presses for different frames. Returns 1
# if the program ended first; fails after LOADS_TIMEOUT seconds.
LOADS_TIMEOUT=${E2E_LOADS_TIMEOUT:-300}
wait_loads_done() {
  local end=$((SECONDS + LOADS_TIMEOUT)) before after t_before loads
  wait_show "$1" || return 1
  while true; do
    before=$(grep -anE "$TIME_RE" "$LOG" | tail -n 1 | cut -d: -f1)
    t_before=$SHOW_TIME
    ask_time || return 1
    after=$(grep -anE "$TIME_RE" "$LOG" | tail -n 1 | cut -d: -f1)
    loads=$(awk -v a="$before" -v b="$after" 'NR > a && NR < b && /^initgl of / { n++ } END { print n + 0 }' "$LOG")
    [[ $SHOW_TIME != "$t_before" ]] && ((loads == 0)) && return 0
    ((SECONDS < end)) || fail "the effects' loads did not end within ${LOADS_TIMEOUT}s of show time $1"
  done
}

# grab_shots LO HI WHAT DIR [MAX] [PAUSE]: grabs WHAT (the program's
# "window", or "root" for the whole screen) as DIR/grab0.ppm,
# DIR/grab1.ppm, ... while the show time is within LO..HI, keeping only the
# grabs whose picture is known to lie in that window: the space presses
# answered right before and right after each grab bracket its show time
# (SHOT_FROM[K]..SHOT_TO[K]). Waits for LO first; stops after MAX kept grabs
# (0, the default: no limit), once a bracket reaches past HI (that grab is
# dropped) or when the program ends. PAUSE seconds (default 0) between
# grabs. Sets SHOTS to the number kept and SHOT_SPAN to the bracket of the
# last grab, kept or not ("" if none). The caller looks at the grabs after
# taking them: converting pictures takes long on a loaded machine.
SHOTS=0
SHOT_FROM=()
SHOT_TO=()
SHOT_SPAN=""
grab_shots() {
  local lo=$1 hi=$2 what=$3 dir=$4 max=${5:-0} pause=${6:-0} from to lo_k hi_k end=""
  [[ $what == window || $what == root ]] || fail "grab_shots: '$what' is neither window nor root"
  [[ -n $WIN_ID ]] || window_geometry
  tenk "$lo"
  lo_k=$TENK
  tenk "$hi"
  hi_k=$TENK
  SHOTS=0
  SHOT_FROM=()
  SHOT_TO=()
  SHOT_SPAN=""
  sleep_until "$lo"
  while ((max == 0 || SHOTS < max)); do
    driver shot "$WIN_ID" "$what" "$dir/grab$SHOTS.ppm"
    case $DRIVER_REPLY in
    "shot "*) read -r from to <<<"${DRIVER_REPLY#shot }" ;;
    ended) break ;;
    timeout) fail "no show time logged within ${KEY_TIMEOUT}s of a space press" ;;
    *) fail "could not take a picture: $DRIVER_REPLY" ;;
    esac
    SHOW_TIME=$to
    SHOW_TIME_AT=$EPOCHREALTIME
    SHOT_SPAN="$from..$to"
    tenk "$to"
    ((TENK > hi_k)) && break
    tenk "$from"
    if ((TENK < lo_k)); then
      # Taken before the window: again once it has come.
      [[ -n $end ]] || end=$((SECONDS + (lo_k - TENK) / 10000 + LAUNCH_TIMEOUT))
      ((SECONDS < end)) || fail "the show time stays at $to, short of $lo"
      sleep_until "$lo"
      continue
    fi
    SHOT_FROM[SHOTS]=$from
    SHOT_TO[SHOTS]=$to
    SHOTS=$((SHOTS + 1))
    [[ $pause == 0 ]] || sleep "$pause"
  done
  rm -f "$dir/grab$SHOTS.ppm"
}

# grab_one LO HI WHAT FILE [NAME]: one picture of show time LO..HI as FILE
# (PNG); SHOT_SPAN tells when it was taken. Fails, saying so, when the
# machine was too slow to take it within the window.
grab_one() {
  local lo=$1 hi=$2 what=$3 file=$4 name=${5:-$(basename "$4")} dir
  dir="$(dirname "$file")/grab_one"
  mkdir -p "$dir" || fail "cannot make $dir"
  grab_shots "$lo" "$hi" "$what" "$dir" 1
  ((SHOTS == 1)) || too_slow "$name" "$lo" "$hi"
  "$CONVERT" "$dir/grab0.ppm" "$file" || fail "cannot convert the picture of $name"
  rm -rf "$dir"
  echo "$name: show time $SHOT_SPAN"
}

# too_slow NAME LO HI: fails after a grab_shots that kept nothing.
too_slow() {
  running || fail "the program ended before a picture of $1 was taken at show time $2..$3"
  fail "the machine was too slow to take a picture of $1 within show time $2..$3 (the last grab was at ${SHOT_SPAN:-none})"
}

# screenshot FILE: the whole screen as PNG.
screenshot() {
  xwd -root -display ":$DISPLAY_NUM" | "$CONVERT" xwd:- "$1" ||
    fail "screenshot failed"
}

# region_range FILE X Y W H: prints "MIN MAX" (0..255) over the red, green
# and blue values of the region.
region_range() {
  "$CONVERT" "$1" -crop "$4x$5+$2+$3" +repage -alpha off -depth 8 txt:- |
    awk 'NR > 1 && match($0, /\([0-9,]+\)/) {
        n = split(substr($0, RSTART + 1, RLENGTH - 2), v, ",")
        if (n > 3) n = 3
        for (c = 1; c <= n; c++) {
          x = v[c] + 0
          if (!seen || x < lo) lo = x
          if (!seen || x > hi) hi = x
          seen = 1
        }
      }
      END { if (!seen) { print "none"; exit 1 } print lo, hi }'
}
