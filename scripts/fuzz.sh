#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (ASan + UBSan, in build/fuzz)
# and runs each for SECONDS (default 60), seeded with the shipped files and
# tests/fuzz/corpus. Fails on the first crash, sanitizer report or broken
# rule; the input that did it is left in build/fuzz/crashes. Reports each
# target's inputs run and inputs per second. Without clang and its libFuzzer
# it says so and does nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
jobs="${TREBERON_FUZZ_JOBS:-6}"

probe="$(mktemp -d)"
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe/p.cpp"
if ! command -v clang++ >/dev/null || ! clang++ -fsanitize=fuzzer "$probe/p.cpp" -o "$probe/p" 2>/dev/null; then
  echo "fuzz.sh: clang with libFuzzer is not installed (clang, libclang-rt-dev): fuzzing skipped"
  exit 0
fi

build=build/fuzz
flags="-g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS="$flags" \
    -DTREBERON_FUZZ=ON -DTREBERON_BUILD_GUI=OFF -DTREBERON_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target treberon_fuzz_targets -j "$jobs"

export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
mkdir -p "$build/crashes"
# The longest input per target: a whole file where the input is one (the
# temperature file, a log, a recipe, BeerXML), libFuzzer's 4 KB elsewhere.
max_len() {
  case "$1" in
    fuzz_temperature_tick | fuzz_log_viewer | fuzz_beer_xml) echo 131072 ;;
    fuzz_recipe | fuzz_start_settings | fuzz_setup_file | fuzz_bridge_settings | fuzz_kbh_rows) echo 65536 ;;
    # Bursts of up to 128 datagrams, longer than one turn of the event loop reads.
    fuzz_arduino_udp) echo 16384 ;;
    *) echo 4096 ;;
  esac
}
failed=0
printf '%-24s %12s %10s\n' target inputs inputs/s >"$build/fuzz-figures.txt"
while read -r target seeds; do
  [ -n "$target" ] || continue
  # libFuzzer grows the first folder; the seeds in the tree stay as they are.
  work="$build/corpus/${target#fuzz_}"
  mkdir -p "$work"
  for seed in $seeds; do
    if [ -d "$seed" ]; then find "$seed" -type f -exec cp -n {} "$work/" \; ; elif [ -f "$seed" ]; then cp -n "$seed" "$work/"; fi
  done
  echo "== $target for ${seconds} s"
  if ! "$build/tests/fuzz/$target" -max_total_time="$seconds" -max_len="$(max_len "$target")" -timeout=20 -rss_limit_mb=4096 \
      -artifact_prefix="$build/crashes/${target#fuzz_}-" -print_final_stats=1 "$work" 2>"$build/$target.log"; then
    tail -n 60 "$build/$target.log"
    echo "fuzz.sh: $target failed; the input is in $build/crashes"
    failed=1
  else
    # The final stats: the inputs run; per second over the whole run.
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/$target.log" | tail -n 1)"
    spent="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$build/$target.log" | tail -n 1)"
    printf '%-24s %12s %10s\n' "$target" "${runs:-?}" "${spent:-?}" | tee -a "$build/fuzz-figures.txt"
  fi
done <"$build/fuzz-targets.txt"
echo "== inputs per target (also in $build/fuzz-figures.txt)"
cat "$build/fuzz-figures.txt"
exit "$failed"
