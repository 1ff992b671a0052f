#!/usr/bin/env bash
# The generator's command line, case by case: -h or --help prints the usage and
# writes nothing; an unknown option, a second folder, an empty name or no folder
# at all is refused with the usage and status 2 before anything is made; one
# folder gets the data. Each case runs in an empty folder of its own, with the
# explosion table asked for inside it, so anything written shows.
# Usage: test_generator_arguments.sh <reelgen>
set -uo pipefail

[[ -x ${1:-} ]] || { echo "FAIL: no generator at '${1:-}'"; exit 1; }
gen=$(realpath "$1")

scratch=$(mktemp -d /tmp/reelgen-args.XXXXXX)
trap 'rm -rf "$scratch"' EXIT

# status, where the usage shows (out, err or -), what the case leaves in its
# folder (- for nothing), then the arguments as shell words.
cases=(
  "0 out - --help"
  "0 out - -h"
  "0 out - data --help"
  "0 out - -x -h"
  "2 err -"
  "2 err - -x"
  "2 err - --data=data"
  "2 err - -"
  "2 err - data -x"
  "2 err - -x data"
  "2 err - data more"
  "2 err - ''"
  "0 - data,table.cpp data"
)

bad=0
n=0
for c in "${cases[@]}"; do
  read -r want_status want_usage want_left words <<<"$c"
  eval "args=($words)"
  n=$((n + 1))
  dir=$scratch/case$n
  mkdir "$dir"
  (cd "$dir" && REELGEN_EXPLOSION_TABLE=$dir/table.cpp "$gen" "${args[@]}" >"$scratch/out" 2>"$scratch/err")
  status=$?
  usage=-
  grep -q '^usage: ' "$scratch/out" && usage=out
  grep -q '^usage: ' "$scratch/err" && usage=$usage+err
  usage=${usage#-+}
  left=$(cd "$dir" && ls -A | paste -sd, -)
  left=${left:--}
  if [[ $status != "$want_status" || $usage != "$want_usage" || $left != "$want_left" ]]; then
    echo "FAIL: reelgen $words: status $status, usage on $usage, left $left;" \
      "wanted $want_status, $want_usage, $want_left"
    bad=$((bad + 1))
  fi
  rm -rf "$dir"
done

((bad == 0)) || exit 1
echo "PASS: $n command lines"
