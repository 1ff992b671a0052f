#!/usr/bin/env bash
# Replays the seed corpus through every fuzz target, then fuzzes each for a
# fixed number of runs:
#   fuzz/run.sh [RUNS] [TARGET...]
# RUNS defaults to 1000000 (0: replay only); TARGET is a name such as
# "script" (default: every target with a corpus under fuzz/corpus/). The
# targets are built in build-fuzz (clang, -DREELCORE_FUZZ=ON) unless
# FUZZ_BUILD names another build directory. New inputs go to a scratch
# directory, never into the repository; a crash stops the run with the
# failing input saved in fuzz/artifacts/ (add it to the corpus once fixed).
# FUZZ_JOBS targets run side by side (default 1); FUZZ_SEED fixes the
# fuzzer's random seed, so a run can be repeated exactly.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
RUNS=${1:-1000000}
shift || true
source scripts/setup.sh
install_missing "${PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
BUILD=$(realpath -m "${FUZZ_BUILD:-build-fuzz}")
JOBS=${FUZZ_JOBS:-1}

if [[ ! -f $BUILD/CMakeCache.txt ]]; then
  cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DREELCORE_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
fi
cmake --build "$BUILD" -j"$(nproc)" --target fuzzers

targets=("$@")
if ((${#targets[@]} == 0)); then
  for d in fuzz/corpus/*/; do targets+=("$(basename "$d")"); done
fi

mkdir -p fuzz/artifacts
scratch=$(mktemp -d /tmp/reelcore-fuzz-run.XXXXXX)
trap 'rm -rf "$scratch"' EXIT

# one TARGET: replay, then fuzz; the log is $scratch/TARGET.log.
one() {
  local t=$1 bin=$BUILD/fuzz/fuzz_$1 corpus=$ROOT/fuzz/corpus/$1 log=$scratch/$1.log
  [[ -x $bin ]] || { echo "$t: no target $bin" >"$log"; return 1; }
  [[ -d $corpus ]] || { echo "$t: no corpus $corpus" >"$log"; return 1; }
  mkdir -p "$scratch/new-$t"
  # The program's own messages go to standard output: closed while fuzzing.
  local opts=(-close_fd_mask=1 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
    "-artifact_prefix=$ROOT/fuzz/artifacts/$t-")
  [[ -z ${FUZZ_SEED:-} ]] || opts+=("-seed=$FUZZ_SEED")
  {
    echo "== $t: replaying $(find "$corpus" -type f | wc -l) corpus files"
    "$bin" "${opts[@]}" -runs=0 "$corpus" &&
      if ((RUNS > 0)); then
        echo "== $t: fuzzing for $RUNS runs"
        "$bin" "${opts[@]}" -runs="$RUNS" "$scratch/new-$t" "$corpus"
      fi
  } >"$log" 2>&1
}

failed=()
pids=()
names=()
for t in "${targets[@]}"; do
  one "$t" &
  pids+=($!)
  names+=("$t")
  if ((${#pids[@]} >= JOBS)); then
    wait "${pids[0]}" || failed+=("${names[0]}")
    pids=("${pids[@]:1}")
    names=("${names[@]:1}")
  fi
done
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || failed+=("${names[$i]}")
done

for t in "${targets[@]}"; do
  log=$scratch/$t.log
  execs=$(grep -oE 'stat::number_of_executed_units: [0-9]+' "$log" | tail -n 1 | grep -oE '[0-9]+$' || true)
  status=ok
  [[ " ${failed[*]} " == *" $t "* ]] && status=FAILED
  printf 'fuzz %-8s %-6s %s executions\n' "$t" "$status" "${execs:-0}"
  [[ $status == ok ]] || tail -n 40 "$log"
done
((${#failed[@]} == 0)) || { echo "fuzz targets failed: ${failed[*]}"; exit 1; }
