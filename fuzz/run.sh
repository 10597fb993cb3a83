#!/usr/bin/env bash
# Builds the fuzz targets with clang into build/fuzz and runs each for a while.
#   fuzz/run.sh [SECONDS] [TARGET...]    default: 30 seconds, every target
# Targets: save_reader (save.dat bytes), level_parse (raw level strings), settings (the
# --settings file). Each keeps its growing corpus in build/fuzz/corpus/<target>, seeded
# from fuzz/seeds/<target>/ (and, for the save reader, the save fixtures); a dictionary
# fuzz/<target>.dict is used when there is one. Crashes go to build/fuzz/crashes/<target>/.
# GLINT_FUZZ_BUILD moves the build folder. GLINT_FUZZ_RUNS=N runs each target for N
# executions instead of a time (the long run: GLINT_FUZZ_RUNS=10000000 fuzz/run.sh).
# GLINT_FUZZ_JOBS=N runs N processes side by side on the same corpus, sharing out the
# executions (each runs GLINT_FUZZ_RUNS / N); their logs go to build/fuzz/logs/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
SECONDS_EACH=${1:-30}
shift || true
BUILD=${GLINT_FUZZ_BUILD:-$ROOT/build/fuzz}
FIXTURES=$ROOT/tests/fixtures

ALL=(save_reader level_parse settings)
TARGETS=("$@")
[ ${#TARGETS[@]} -eq 0 ] && TARGETS=("${ALL[@]}")

cmake -S "$ROOT/fuzz" -B "$BUILD" -G Ninja -DGLINT_FUZZ=ON \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j "${GLINT_JOBS:-4}" --target "${TARGETS[@]/%/_fuzz}"

for t in "${TARGETS[@]}"; do
  corpus=$BUILD/corpus/$t
  crashes=$BUILD/crashes/$t
  mkdir -p "$corpus" "$crashes"
  jobs=${GLINT_FUZZ_JOBS:-1}
  if [ -n "${GLINT_FUZZ_RUNS:-}" ]; then
    limit=(-runs="$(( (GLINT_FUZZ_RUNS + jobs - 1) / jobs ))")
    echo "fuzz: $t for $GLINT_FUZZ_RUNS executions in $jobs process(es)"
  else
    limit=(-max_total_time="$SECONDS_EACH") && echo "fuzz: $t for ${SECONDS_EACH}s"
  fi
  seed_dir=$BUILD/seeds/$t
  rm -rf "$seed_dir" && mkdir -p "$seed_dir"
  [ -d "$ROOT/fuzz/seeds/$t" ] && cp "$ROOT/fuzz/seeds/$t"/* "$seed_dir"/ 2>/dev/null || true
  # Only the fixtures' binary files: the .json beside them would be noise to a byte reader.
  if [ "$t" = save_reader ] && [ -d "$FIXTURES/save" ]; then
    find "$FIXTURES/save" -maxdepth 1 -name '*.dat' -exec cp {} "$seed_dir" \;
  fi
  dict=()
  [ -f "$ROOT/fuzz/$t.dict" ] && dict=(-dict="$ROOT/fuzz/$t.dict")
  if [ "$jobs" -gt 1 ]; then
    logs=$BUILD/logs/$t && rm -rf "$logs" && mkdir -p "$logs"
    (cd "$logs" && "$BUILD/${t}_fuzz" -jobs="$jobs" -workers="$jobs" "${limit[@]}" \
      -artifact_prefix="$crashes/" -print_final_stats=1 "${dict[@]}" "$corpus" "$seed_dir")
    # Every process must have finished its share cleanly; sum what they did.
    status=0
    for log in "$logs"/fuzz-*.log; do
      grep -q '^stat::number_of_executed_units' "$log" || { echo "fuzz: $t: $log ended early" >&2; status=1; }
    done
    awk '/^stat::number_of_executed_units/ {n += $2} /^stat::peak_rss_mb/ {if ($2 > m) m = $2}
         END {printf "fuzz: %s: %d executions in all, peak %d MB a process\n", t, n, m}' t="$t" "$logs"/fuzz-*.log
    [ "$status" -eq 0 ] || exit 1
  else
    "$BUILD/${t}_fuzz" "${limit[@]}" -artifact_prefix="$crashes/" -print_final_stats=1 \
      "${dict[@]}" "$corpus" "$seed_dir"
  fi
done
