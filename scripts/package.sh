#!/usr/bin/env bash
# Builds the Debian package dist/norvane_<version>_<arch>.deb. It has a build folder of its own
# (build-package/), where no program is ever run, so that every store it ships is as the bank
# compiler wrote it. Install the package with: apt install ./dist/norvane_*.deb
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$root/build-package" -DCMAKE_BUILD_TYPE=Release \
  -DNORVANE_BUILD_TESTS=OFF -DNORVANE_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$root/build-package" -j"$(nproc)"
mkdir -p "$root/dist"
(cd "$root/build-package" && cpack -G DEB -B "$root/dist" >/dev/null)
rm -rf "$root/dist/_CPack_Packages"
ls "$root"/dist/norvane_*.deb
