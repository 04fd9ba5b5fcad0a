#!/usr/bin/env bash
# The long forms of the reliability campaign. The short forms run in ./scripts/test.sh.
#   scripts/reliability.sh [FUZZ_SECONDS] [REPEATS] [KILL_POINTS]
# 1. builds, then runs the reliability tests (bad stores at every point, a failing write or
#    sync at every N on every path that writes, a second copy) REPEATS times (default 3) in a
#    shuffled order, so no case leans on another's leftovers;
# 2. kills the kill driver KILL_POINTS times (default 300) in the middle of an exam, checking
#    the store after each kill (NORVANE_KILL_SEED picks another campaign);
# 3. runs every fuzz target for FUZZ_SECONDS (default 600) through scripts/fuzz.sh.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
fuzz_seconds="${1:-600}"
repeats="${2:-3}"
kill_points="${3:-300}"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
echo "== reliability tests, ${repeats} shuffled runs"
"$root/build/bin/reliability_tests" --gtest_repeat="$repeats" --gtest_shuffle --gtest_brief=1 \
  | grep -E 'injected failures|PASSED|FAILED' | sort | uniq -c
echo "== kill campaign, ${kill_points} kill points"
NORVANE_KILL_POINTS="$kill_points" "$root/build/bin/kill_campaign_tests" --gtest_brief=1 \
  | grep -E 'kill points|PASSED|FAILED|Failure|Which is'
echo "== fuzzing, ${fuzz_seconds}s per target"
"$root/scripts/fuzz.sh" "$fuzz_seconds"
