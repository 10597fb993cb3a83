#!/usr/bin/env bash
# Builds the fuzz targets with clang into build/fuzz and runs each for a while.
#   fuzz/run.sh [SECONDS] [TARGET...]    default: 30 seconds, every target
# Each target keeps its growing corpus in build/fuzz/corpus/<target>, seeded from its
# seed folder; crashes are written to build/fuzz/crashes/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
SECONDS_EACH=${1:-30}
shift || true
BUILD=$ROOT/build/fuzz
FIXTURES=$ROOT/../shared/fixtures

# target name -> seed folder
declare -A SEEDS=(
  [save_reader]=$FIXTURES/save
)
TARGETS=("$@")
[ ${#TARGETS[@]} -eq 0 ] && TARGETS=("${!SEEDS[@]}")

cmake -S "$ROOT/fuzz" -B "$BUILD" -G Ninja -DGLINT_FUZZ=ON \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j "${GLINT_JOBS:-4}" --target "${TARGETS[@]/%/_fuzz}"

for t in "${TARGETS[@]}"; do
  corpus=$BUILD/corpus/$t
  crashes=$BUILD/crashes/$t
  mkdir -p "$corpus" "$crashes"
  seeds=${SEEDS[$t]:-}
  echo "fuzz: $t for ${SECONDS_EACH}s"
  # Only the seeds' binary files: .json beside them would be noise to a byte reader.
  seed_dir=$BUILD/seeds/$t
  rm -rf "$seed_dir" && mkdir -p "$seed_dir"
  [ -n "$seeds" ] && [ -d "$seeds" ] && find "$seeds" -maxdepth 1 -name '*.dat' -exec cp {} "$seed_dir" \;
  "$BUILD/${t}_fuzz" -max_total_time="$SECONDS_EACH" -artifact_prefix="$crashes/" -print_final_stats=1 \
    "$corpus" "$seed_dir"
done
