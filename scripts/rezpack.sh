#!/usr/bin/env bash
# Builds the archive writer in release form when needed and runs it:
#   rezpack.sh [-t TITLE] FOLDER... ARCHIVE
# Paths are taken as given, from the folder it is called in.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZAN_BUILD_TESTS=OFF >/dev/null
cmake --build "$root/build/release" --target rezpack >&2
exec "$root/build/release/tools/rezpack" "$@"
