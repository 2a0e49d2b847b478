#!/usr/bin/env bash
# Checks a Debian package of the game: check-package.sh DEB unpacks it into a scratch root,
# starts the unpacked launcher headless from an unrelated working folder with scratch XDG
# folders, lets it run through the logo to the title and ends it with SIGTERM (exit code 0,
# nothing missing from the installed archive), then validates the menu entry, the AppStream
# data and the package itself (lintian, no errors).
set -euo pipefail
deb=$(readlink -f "$1")
source_dir=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
pid=
trap '[[ -z $pid ]] || kill "$pid" 2>/dev/null; rm -rf "$scratch"' EXIT
fail() { echo "check-package: $*" >&2; exit 1; }

root=$scratch/root
dpkg-deb -x "$deb" "$root"
gamedir=$root/usr/lib/games/quorvane
for file in usr/games/quorvane usr/lib/games/quorvane/quorvane \
            usr/lib/games/quorvane/VIREZADUVUVUZIV.rez usr/share/applications/quorvane.desktop \
            usr/share/man/man6/quorvane.6.gz usr/share/doc/quorvane/copyright \
            usr/share/icons/hicolor/scalable/apps/quorvane.svg; do
  [[ -f $root/$file ]] || fail "the package lacks /$file"
done
for size in 48 64 128 256; do
  icon=$root/usr/share/icons/hicolor/${size}x$size/apps/quorvane.png
  [[ $(identify -format %wx%h "$icon") == "${size}x$size" ]] || fail "$icon is not $size pixels"
done
if grep -rlF "$source_dir" "$root" >/dev/null; then
  fail "build folder paths inside: $(grep -rlF "$source_dir" "$root" | tr '\n' ' ')"
fi

# The player's own folders, and a working folder that is neither the install nor the build.
home=$scratch/home
data=$home/data/Zandrex/VirezaduVuvuziv
mkdir -p "$data" "$home/run" "$scratch/elsewhere"
printf '[Internal]\r\nEnableLogging=1\r\n' >"$data/VirezaduVuvuziv.ini"
log=$data/quorvane.log
cd "$scratch/elsewhere"
env HOME="$home" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run" \
  ZAN_WINDOW_BACKEND=null ZAN_REPORT_MISSING_ITEMS=1 \
  "$root/usr/games/quorvane" >"$scratch/output.txt" 2>&1 &
pid=$!
for ((i = 0; i < 900; ++i)); do
  grep -qF "Setting starting state (1)..." "$log" 2>/dev/null && break
  kill -0 "$pid" 2>/dev/null || fail "the game ended before the logo: $(cat "$scratch/output.txt")"
  sleep 0.1
done
grep -qF "Setting starting state (1)..." "$log" || fail "the game did not reach the logo"
# The logo runs about nine seconds; then the title enters and asks for its items.
sleep 15
kill -0 "$pid" 2>/dev/null || fail "the game ended on its own: $(cat "$scratch/output.txt")"
kill -TERM "$pid"
code=0
wait "$pid" || code=$?
pid=
((code == 0)) || fail "exit code $code on SIGTERM: $(cat "$scratch/output.txt")"
grep -qF "Application $gamedir/quorvane started" "$log" || fail "not the unpacked program: $log"
grep -qF "Successfully opened MAIN rez file!" "$log" || fail "the archive did not open"
if grep -F "Missing item: " "$log"; then fail "items missing from the installed archive"; fi
[[ $(tail -n 1 "$log") == "Terminating the log system - END" ]] || fail "no clean end: $log"
[[ -z $(ls -A "$scratch/elsewhere") ]] || fail "the game wrote into the folder it was started from"
[[ $(ls -A "$gamedir" | tr '\n' ' ') == "VIREZADUVUVUZIV.rez quorvane " ]] ||
  fail "the game wrote into its install folder"

desktop-file-validate "$root/usr/share/applications/quorvane.desktop"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml
lintian --fail-on error --tag-display-limit 0 "$deb"
echo "check-package: $(basename "$deb") installs, runs from anywhere and validates"
