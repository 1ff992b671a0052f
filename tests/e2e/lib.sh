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
CONVERT=/usr/bin/convert
LAUNCH_TIMEOUT=${E2E_LAUNCH_TIMEOUT:-120}

XVFB_PID=""
DISPLAY_NUM=""
PROG_PID=""
WORK=""
LOG=""
WORK_DIRS=()
KEEP_WORK=${E2E_KEEP:-0}

cleanup() {
  local rc=$?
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

# send_key KEY: with the pointer over the program's window, so the key
# reaches it without a window manager giving it the focus.
send_key() {
  window_geometry
  DISPLAY=":$DISPLAY_NUM" xdotool mousemove $((WIN_X + WIN_W / 2)) $((WIN_Y + WIN_H / 2)) key "$1" ||
    fail "xdotool could not send key '$1'"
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

# grab_while_running WINDOW DIR PAUSE [MAX] [UNTIL]: while the program runs,
# grabs WINDOW (an X window id, or "root" for the whole screen) into
# DIR/grab0.xwd, DIR/grab1.xwd, ... with PAUSE seconds between grabs; stops
# after MAX grabs (0, the default: no limit) or once SECONDS reaches UNTIL.
# A grab that fails is not counted. Sets GRABS to the number of grabs and
# GRAB_AT[K] to the SECONDS at grab K. The caller converts the grabs after
# the run: converting takes long on a loaded machine.
GRABS=0
GRAB_AT=()
grab_while_running() {
  local window=$1 dir=$2 pause=$3 max=${4:-0} until=${5:-} target
  if [[ $window == root ]]; then target=(-root); else target=(-id "$window"); fi
  GRABS=0
  GRAB_AT=()
  while running; do
    ((max > 0 && GRABS >= max)) && break
    [[ -n $until ]] && ((SECONDS >= until)) && break
    if xwd "${target[@]}" -silent -display ":$DISPLAY_NUM" -out "$dir/grab$GRABS.xwd" 2>/dev/null; then
      GRAB_AT[GRABS]=$SECONDS
      GRABS=$((GRABS + 1))
    fi
    sleep "$pause"
  done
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
