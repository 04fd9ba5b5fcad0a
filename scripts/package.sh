#!/usr/bin/env bash
# Builds the Debian package dist/norvane_<version>_<arch>.deb. It has a build folder of its own
# (build-package/), built with the flags Debian's build tools give (hardening included), and
# builds every store afresh from banks/, so that the package ships the banks as they are now.
# Install the package with: apt install ./dist/norvane_*.deb
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# dpkg-buildflags and dpkg-shlibdeps (dpkg-dev) and file (which cpack runs on every file).
"$root/scripts/setup.sh" dpkg-dev file
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
cmake -S "$root" -B "$root/build-package" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DNORVANE_BUILD_TESTS=OFF -DNORVANE_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
# The stores are the bank compiler's output: written again every time, never left from before.
rm -rf "$root/build-package/stores" "$root/build-package/run"
cmake --build "$root/build-package" -j"$(nproc)"
mkdir -p "$root/dist"
(cd "$root/build-package" && cpack -G DEB -B "$root/dist" >/dev/null)
rm -rf "$root/dist/_CPack_Packages"
ls "$root"/dist/norvane_*.deb
