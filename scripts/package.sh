#!/usr/bin/env bash
# Builds the game in release form and its Debian package: package.sh [BUILD_DIR] writes
# BUILD_DIR/quorvane_<version>_<arch>.deb and prints its path, size and dependencies. The
# default folder is build/release, the one run.sh builds in; any other folder (the test
# command's gcc build) is packed as it is configured, only the install prefix is set.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=${1:-build/release}
config=(-DCMAKE_INSTALL_PREFIX=/usr)
if [[ $build == build/release ]]; then
  config+=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DZAN_BUILD_TESTS=OFF)
fi
cmake -S . -B "$build" "${config[@]}" >/dev/null
cmake --build "$build" --target quorvane
rm -f "$build"/quorvane_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/quorvane_*.deb)
echo "$deb: $(stat -c %s "$deb") bytes, installed $(dpkg-deb -f "$deb" Installed-Size) KiB"
echo "Depends: $(dpkg-deb -f "$deb" Depends)"
