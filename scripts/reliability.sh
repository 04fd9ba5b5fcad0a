#!/usr/bin/env bash
# The long forms of the reliability campaign. The short forms run in ./scripts/test.sh.
#   scripts/reliability.sh [FUZZ_SECONDS] [REPEATS] [KILL_POINTS]
# 1. builds, then runs the reliability tests (bad stores at every point, a failing write or
#    sync at every N on every path that writes, a second copy) REPEATS times (default 3) in a
#    shuffled order, so no case leans on another's leftovers;
# 2. cuts the power at every sync of every writing path with every tear (no write in flight
#    kept, each prefix of them, four shuffled subsets), and between every two steps of every
#    file written outside SQLite;
# 3. kills the kill driver KILL_POINTS times (default 1000) in the middle of an exam, checking
#    the store after each kill (NORVANE_KILL_SEED picks another campaign);
# 4. runs every fuzz target for FUZZ_SECONDS (default 600) through scripts/fuzz.sh (0: none).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
fuzz_seconds="${1:-600}"
repeats="${2:-3}"
kill_points="${3:-1000}"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
echo "== reliability tests, ${repeats} shuffled runs"
"$root/build/bin/reliability_tests" --gtest_repeat="$repeats" --gtest_shuffle --gtest_brief=1 \
  --gtest_filter='-PowerCut*' | grep -E 'injected failures|PASSED|FAILED' | sort | uniq -c
echo "== power cuts, every tear"
NORVANE_POWER_CUT_TEARS=all "$root/build/bin/reliability_tests" --gtest_brief=1 --gtest_filter='*PowerCut*' \
  | grep -E 'sync points|cuts checked|PASSED|FAILED|Failure'
echo "== kill campaign, ${kill_points} kill points"
NORVANE_KILL_POINTS="$kill_points" "$root/build/bin/kill_campaign_tests" --gtest_brief=1 \
  | grep -E 'kill points|PASSED|FAILED|Failure|Which is'
if [[ "$fuzz_seconds" != 0 ]]; then
  echo "== fuzzing, ${fuzz_seconds}s per target"
  "$root/scripts/fuzz.sh" "$fuzz_seconds"
fi
