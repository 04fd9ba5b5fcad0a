#!/usr/bin/env bash
# Sets up, builds and runs every test headless; ends with CTest's summary.
#   --sanitize  builds into build-sanitize/ with AddressSanitizer and UndefinedBehaviorSanitizer
#               and runs every test there; leaks inside system libraries are suppressed by
#               scripts/sanitizer-leaks.supp, nothing else is.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
if [[ "${1:-}" == "--sanitize" ]]; then
  # intercept_tls_get_addr=0: the leak checker's own scan of a library's thread-local storage
  # crashes once the print support has loaded its plugins; leaks are still checked.
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1:intercept_tls_get_addr=0"
  export LSAN_OPTIONS="suppressions=$root/scripts/sanitizer-leaks.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  export QT_QPA_PLATFORM=offscreen
  launcher=()
  if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  # Only the tests and what they run: no benchmarks, no libFuzzer targets (the corpora replay
  # as plain tests).
  cmake -S "$root" -B "$root/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DNORVANE_SANITIZE=ON \
    -DNORVANE_BUILD_BENCH=OFF -DNORVANE_FUZZ=OFF "${launcher[@]}" >/dev/null
  cmake --build "$root/build-sanitize" -j"$(nproc)"
  cd "$root/build-sanitize"
  ctest --output-on-failure -j"$(nproc)"
  exit
fi
"$root/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
cd "$root/build"
ctest --output-on-failure -j"$(nproc)"
