#!/usr/bin/env bash
# Sets up, builds and starts one program in its run folder: quon (default), vesko, vesko_demo, quon_demo.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
edition="${1:-quon}"
case "$edition" in
  quon|vesko|vesko_demo|quon_demo) ;;
  *) echo "Unknown program '$edition': choose quon, vesko, vesko_demo or quon_demo." >&2; exit 2 ;;
esac
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
cd "$root/build/run/$edition"
exec "$root/build/bin/$edition"
