#!/usr/bin/env bash
# The generator makes the same bytes on every run: a fresh run into a scratch
# folder matches, file for file, what the build's own run wrote.
# Usage: test_generator_repeatable.sh <reelgen> <data dir of the build>
set -uo pipefail

gen=$1
data=$2
[[ -x $gen ]] || { echo "FAIL: no generator at '$gen'"; exit 1; }
[[ -d $data ]] || { echo "FAIL: no data dir at '$data'"; exit 1; }

scratch=$(mktemp -d /tmp/reelgen-repeat.XXXXXX)
trap 'rm -rf "$scratch"' EXIT

"$gen" "$scratch/data" >"$scratch/log.txt" 2>&1 || {
  tail -n 20 "$scratch/log.txt"
  echo "FAIL: the generator failed"
  exit 1
}

count=0
bad=0
while IFS= read -r -d '' file; do
  rel=${file#"$scratch/data/"}
  count=$((count + 1))
  if [[ ! -f $data/$rel ]]; then
    echo "FAIL: '$rel' is written by this run but not by the build's"
    bad=$((bad + 1))
  elif ! cmp -s "$file" "$data/$rel"; then
    echo "FAIL: '$rel' differs between two runs of the generator"
    bad=$((bad + 1))
  fi
done < <(find "$scratch/data" -type f -print0)

((count > 0)) || { echo "FAIL: the generator wrote nothing"; exit 1; }
((bad == 0)) || exit 1
echo "PASS: $count files the same on a second run"
