#!/usr/bin/env bash
# Proves the README's two commands on a fresh Debian 12: builds a minimal bookworm with
# debootstrap from this machine's configured archive, clones the project into it (what is
# committed, as a new user gets it), runs the test command there as root, then starts
# ./scripts/run.sh under Xvfb and waits until the main window shows.
#
#   fresh-check.sh [--folder DIR] [--until STAGE] [--reuse] [--keep]
#     --folder DIR   where the system is built (default /var/tmp/norvane-fresh-check)
#     --until STAGE  stop after STAGE: system, clone, test or run (default run: every stage)
#     --reuse        keep an already built system in DIR instead of building it afresh
#     --keep         leave the system in place at the end (it is removed after a pass)
#
# Run it as root before any change to set-up, packaging or dependencies lands: the test stage
# installs every package and builds everything, which takes long on a small machine, so it is
# not part of every CI run. Each stage's output goes to DIR.logs/STAGE.log; the last line says
# which stage failed or that the check passed, with the time.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

folder=/var/tmp/norvane-fresh-check
until_stage=run
reuse=0
keep=0
while [ $# -gt 0 ]; do
  case "$1" in
    --folder) folder="$2"; shift 2 ;;
    --until) until_stage="$2"; shift 2 ;;
    --reuse) reuse=1; shift ;;
    --keep) keep=1; shift ;;
    -h|--help) sed -n '2,17p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "fresh-check: unknown argument '$1' (see --help)" >&2; exit 2 ;;
  esac
done
case "$until_stage" in
  system|clone|test|run) ;;
  *) echo "fresh-check: unknown stage '$until_stage': choose system, clone, test or run" >&2; exit 2 ;;
esac
if [ "$(id -u)" -ne 0 ]; then
  echo "fresh-check: run as root (debootstrap and chroot need it)" >&2
  exit 1
fi

logs="$folder.logs"
mkdir -p "$logs"
stage=""
say() { echo "fresh-check: $*"; }
fail() { say "FAILED at stage '$stage' ($(date -u '+%Y-%m-%d %H:%M UTC')): $*; see $logs/$stage.log" >&2; exit 1; }

# The first archive this machine's apt takes bookworm from (deb822 .sources files, then the
# one-line lists); Debian's own when none is configured.
configured_archive() {
  local uri
  uri="$(awk '
    /^URIs:/ { uris = $2 }
    /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == "bookworm") { print uris; exit } }
    /^$/ { uris = "" }' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -n1)"
  if [ -z "$uri" ] && [ -f /etc/apt/sources.list ]; then
    uri="$(awk '$1 == "deb" && $0 ~ / bookworm / { for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) { print $i; exit } }' \
      /etc/apt/sources.list | head -n1)"
  fi
  echo "${uri:-http://deb.debian.org/debian}"
}

# What the host needs to build and enter the system.
host_tools() {
  local missing=()
  command -v debootstrap >/dev/null || missing+=(debootstrap)
  command -v git >/dev/null || missing+=(git)
  if [ ${#missing[@]} -gt 0 ]; then
    say "installing on this machine: ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
}

# Never remove a folder something is still mounted under (a check killed before its end leaves
# the machine's /dev and /sys bound into the system).
remove_tree() {
  if awk -v under="$1/" 'index($2 "/", under) == 1 { found = 1 } END { exit !found }' /proc/mounts; then
    fail "something is still mounted under $1: unmount it first (grep '$1' /proc/mounts)"
  fi
  rm -rf "$1"
}

mounted=()
unmount_all() {
  local i
  for (( i=${#mounted[@]}-1; i>=0; i-- )); do
    umount -l "${mounted[$i]}" 2>/dev/null || true
  done
  mounted=()
}
trap unmount_all EXIT

# What a booted system has and a chroot lacks: processes, devices (shared memory included) and
# the machine's name service.
enter_ready() {
  local target="$1" point
  for point in proc sys dev dev/pts; do
    mkdir -p "$target/$point"
  done
  mount -t proc proc "$target/proc" && mounted+=("$target/proc")
  mount --rbind /sys "$target/sys" && mounted+=("$target/sys")
  mount --rbind /dev "$target/dev" && mounted+=("$target/dev")
  cp -L /etc/resolv.conf "$target/etc/resolv.conf"
}

in_system() {
  chroot "$folder" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin /bin/bash -c "$1"
}

started="$(date -u '+%Y-%m-%d %H:%M UTC')"
say "started $started; system in $folder, logs in $logs"

# ---- stage 1: a minimal bookworm from the configured archive
stage=system
if [ "$reuse" -eq 1 ] && [ -x "$folder/usr/bin/apt-get" ]; then
  say "system: reusing $folder"
else
  host_tools
  archive="$(configured_archive)"
  say "system: debootstrap --variant=minbase bookworm from $archive"
  remove_tree "$folder"
  debootstrap --variant=minbase bookworm "$folder" "$archive" >"$logs/system.log" 2>&1 || fail "debootstrap failed"
fi
in_system 'test "$(. /etc/os-release; echo "$VERSION_CODENAME")" = bookworm' || fail "the system is not bookworm"
[ "$until_stage" = system ] && { say "passed up to stage system"; exit 0; }

# ---- stage 2: the project as a new user clones it
stage=clone
host_tools
remove_tree "$folder/root/norvane"
git clone --quiet --no-hardlinks "$root" "$folder/root/norvane" >"$logs/clone.log" 2>&1 || fail "git clone failed"
say "clone: $(git -C "$folder/root/norvane" log -1 --format='%h %s')"
[ -x "$folder/root/norvane/scripts/test.sh" ] || fail "the clone has no scripts/test.sh"
[ "$until_stage" = clone ] && { say "passed up to stage clone"; exit 0; }

enter_ready "$folder"

# ---- stage 3: the README's test command, as root, on the fresh system
stage=test
say "test: ./scripts/test.sh (installs the packages, builds, runs every test)"
in_system 'cd /root/norvane && ./scripts/test.sh' >"$logs/test.log" 2>&1 || fail "./scripts/test.sh failed"
tail -n 3 "$logs/test.log" | sed 's/^/fresh-check:   /'
[ "$until_stage" = test ] && { say "passed up to stage test"; exit 0; }

# ---- stage 4: the README's run command under a virtual X server, until the main window shows
stage=run
say "run: ./scripts/run.sh under Xvfb"
# The X server and the window lister are the check's own tools, not the project's.
in_system 'DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends xvfb x11-utils' \
  >"$logs/run.log" 2>&1 || fail "cannot install xvfb and x11-utils in the system"
in_system '
  Xvfb :73 -screen 0 1280x1024x24 -nolisten tcp >/tmp/xvfb.log 2>&1 &
  xvfb=$!
  for i in $(seq 50); do xwininfo -display :73 -root >/dev/null 2>&1 && break; sleep 0.2; done
  cd /root/norvane
  DISPLAY=:73 ./scripts/run.sh >/tmp/run.log 2>&1 &
  program=$!
  shown=1
  for i in $(seq 600); do
    if xwininfo -display :73 -root -tree | grep -q "\"Norvane\": (\"quon\""; then shown=0; break; fi
    kill -0 $program 2>/dev/null || break
    sleep 1
  done
  xwininfo -display :73 -root -tree | grep "\"Norvane\"" || true
  cat /tmp/run.log
  kill $program 2>/dev/null || true
  kill $xvfb 2>/dev/null || true
  wait 2>/dev/null || true
  exit $shown' >>"$logs/run.log" 2>&1 || fail "the main window did not show"

say "PASSED ($(date -u '+%Y-%m-%d %H:%M UTC'), started $started): the test command and the run command work on a fresh bookworm"
unmount_all
if [ "$keep" -eq 0 ]; then
  remove_tree "$folder"
fi
