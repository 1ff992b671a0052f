#!/usr/bin/env bash
# Cuts the fuzz targets' seed corpus from the generated data:
#   fuzz/make_corpus.sh [data dir, default build/data]
# Writes fuzz/corpus/<target>/seed-* (small files; the corpus is kept in the
# repository, so run this only to refresh the seeds). Files that crashed a
# target once are kept under other names (crash-*) and never touched here.
set -euo pipefail
cd "$(dirname "$0")"
DATA=$(realpath "${1:-../build/data}")
CONVERT=/usr/bin/convert
[[ -f $DATA/showrun.script && -f $DATA/assets.txt ]] || { echo "no generated data in $DATA" >&2; exit 1; }

for t in script obj assets image carpath; do
  mkdir -p "corpus/$t"
  rm -f corpus/"$t"/seed-*
done

# The script: its header with the row kinds, then slices of keyframe rows
# (every kind of row, comments and scene marks included).
awk 'NR <= 40' "$DATA/showrun.script" >corpus/script/seed-header
rows=$(mktemp)
grep -vE '^\s*(#|$)' "$DATA/showrun.script" >"$rows" || true
for kind in set linear bezier3 sinus expfade; do
  grep -E "^\S+\s+\S+\s+$kind\b" "$rows" | head -n 12 >"corpus/script/seed-$kind" || true
  [[ -s corpus/script/seed-$kind ]] || rm -f "corpus/script/seed-$kind"
done
rm -f "$rows"
grep -nE '^#@scene|quit|skip' "$DATA/showrun.script" | cut -d: -f2- | head -n 12 >corpus/script/seed-marks

# The car path: its first records, and the last ones with a partial record.
if [[ -f $DATA/car.data ]]; then
  head -c 400 "$DATA/car.data" >corpus/carpath/seed-head
  tail -c 407 "$DATA/car.data" >corpus/carpath/seed-tail-partial
fi

# The asset list: its first lines.
head -n 12 "$DATA/assets.txt" >corpus/assets/seed-head
tail -n 6 "$DATA/assets.txt" >corpus/assets/seed-tail

# Processed pairs: an 8x6 corner of pairs with both files, and of a colour
# file alone, as the image target reads them (4-byte little-endian length of
# the colour file, the colour file, the alpha file).
pair() {
  local out=$1 colour=$2 alpha=$3 tmp
  tmp=$(mktemp -d)
  "$CONVERT" "$colour" -crop 8x6+40+40 +repage -strip "PNG24:$tmp/v.png"
  : >"$tmp/a.png"
  [[ -z $alpha ]] || "$CONVERT" "$alpha" -crop 8x6+40+40 +repage -strip "PNG24:$tmp/a.png"
  python3 -c 'import sys, struct; v = open(sys.argv[1], "rb").read(); a = open(sys.argv[2], "rb").read(); sys.stdout.buffer.write(struct.pack("<I", len(v)) + v + a)' \
    "$tmp/v.png" "$tmp/a.png" >"$out"
  rm -rf "$tmp"
}
n=0
while IFS='=' read -r key file; do
  [[ $key == *_a ]] || continue
  colour_key=${key%_a}_v
  colour=$(grep -m1 "^$colour_key=" "$DATA/assets.txt" | cut -d= -f2-)
  [[ -n $colour ]] || continue
  pair "corpus/image/seed-pair$n" "$DATA/$colour" "$DATA/$file"
  n=$((n + 1))
  ((n < 2)) || break
done <"$DATA/assets.txt"
first_colour=$(grep -m1 '_v=' "$DATA/assets.txt" | cut -d= -f2-)
pair corpus/image/seed-colour "$DATA/$first_colour" ""

# Models: the generated OBJ files and their material libraries, cut to their
# first faces; without generated models, a small hand-made one.
model_seed() {
  local out=$1 obj=$2 mtl
  awk '/^f / && ++faces > 8 { next } { print } NR > 400 { exit }' "$obj" >"$out"
  mtl=$(awk '$1 == "mtllib" { print $2; exit }' "$obj")
  if [[ -n $mtl && -f $(dirname "$obj")/$mtl ]]; then
    sed -i "s|^mtllib .*|mtllib fuzz.mtl|" "$out"
    { echo "@@mtl"; head -n 60 "$(dirname "$obj")/$mtl"; } >>"$out"
  fi
}
n=0
while IFS= read -r obj; do
  model_seed "corpus/obj/seed-model$n" "$obj"
  n=$((n + 1))
  ((n < 4)) || break
done < <(find "$DATA" -name '*.obj' | sort)
if ((n == 0)); then
  cat >corpus/obj/seed-cube <<'OBJ'
mtllib fuzz.mtl
o cube
v -1 -1 -1
v 1 -1 -1
v 1 1 -1
v -1 1 -1
v -1 -1 1
v 1 -1 1
v 1 1 1
v -1 1 1
vt 0 0
vt 1 0
vt 1 1
vt 0 1
vn 0 0 -1
vn 0 0 1
usemtl red
f 1/1/1 4/4/1 3/3/1 2/2/1
g top
usemtl blue
f 5/1/2 6/2/2 7/3/2 8/4/2
f -1//2 -2//2 -3//2
f 1 2 3
@@mtl
newmtl red
Ka 0.1 0 0
Kd 0.8 0.1 0.1
Ks 0.5 0.5 0.5
Ns 20
d 1
illum 2
newmtl blue
Kd 0.1 0.1 0.8
map_Kd blue.png
OBJ
fi
ls -l corpus/*
