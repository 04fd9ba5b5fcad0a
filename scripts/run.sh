#!/usr/bin/env bash
# Sets up, builds and starts one program in its run folder: quon (default), vesko, vesko_demo, quon_demo;
# or custom [FILE], the program on your own questions.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
edition="${1:-quon}"
case "$edition" in
  quon|vesko|vesko_demo|quon_demo|custom) ;;
  *) echo "Unknown program '$edition': choose quon, vesko, vesko_demo, quon_demo or custom." >&2; exit 2 ;;
esac
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
if [ "$edition" = custom ]; then
  # The program on your own questions keeps its banks in your data folder, not in a run folder;
  # a file named after it is imported.
  shift || true
  exec "$root/build/bin/norvane_custom" "$@"
fi
cd "$root/build/run/$edition"
exec "$root/build/bin/$edition"
