#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer
# into build-fuzz/, and runs each for SECONDS (default 30) from its seeds and stored findings.
# A finding stops the run and is left as build-fuzz/findings/<target>/crash-* (or leak-*,
# timeout-*): fix it, then copy the input into tests/fuzz/corpus/<target>/ as a regression input.
#   scripts/fuzz.sh [SECONDS] [TARGET...]     targets: dialect bank_source store_open gift aiken csv moodle_xml qti timing_settings
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-30}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(dialect bank_source store_open gift aiken csv moodle_xml qti timing_settings)

# The project's own packages, then clang and its libFuzzer runtime (libclang-rt-14-dev on Debian 12).
"$root/scripts/setup.sh"
fuzz_packages=(clang libclang-rt-14-dev)
missing=()
for p in "${fuzz_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Run as root: apt-get update && apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build="$root/build-fuzz"
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNORVANE_FUZZ=ON \
  -DNORVANE_BUILD_TESTS=OFF -DNORVANE_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
jobs="$(nproc)"; [ "$jobs" -gt 2 ] && jobs=2
cmake --build "$build" -j"$jobs" --target fuzz-seeds "${targets[@]/#/fuzz_}"

export QT_QPA_PLATFORM=offscreen
# Leaks in the engine's and Qt's own caches are no finding of ours; everything else stops the run.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
"$build/bin/fuzz-seeds" "$build/seeds" "$root/banks" >/dev/null
status=0
for target in "${targets[@]}"; do
  work="$build/corpus/$target"        # what the run learns; kept between runs
  findings="$build/findings/$target"
  mkdir -p "$work" "$findings"
  log="$build/$target.log"
  corpora=("$work" "$build/seeds/$target")
  [ -d "$root/tests/fuzz/corpus/$target" ] && corpora+=("$root/tests/fuzz/corpus/$target")
  echo "== $target: ${seconds}s"
  if "$build/bin/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
       -artifact_prefix="$findings/" -print_final_stats=1 \
       "${corpora[@]}" >"$log" 2>&1; then
    grep -E '^stat::number_of_executed_units' "$log" | sed "s/^/   /"
  else
    status=1
    echo "   FINDING in $target: see $log and $findings/" >&2
    grep -E 'ERROR|runtime error|SUMMARY|Test unit written' "$log" | head -n 5 >&2 || true
  fi
done
exit $status
