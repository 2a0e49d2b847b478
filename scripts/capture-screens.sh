#!/usr/bin/env bash
# Builds the game in release form and captures its title screen, as a player sees it in a window,
# into docs/images/title.png: the program runs on a private X server with a scratch home, the logo
# is skipped with a click, and the window is captured 6 s later, when the title has settled.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZAN_BUILD_TESTS=OFF >/dev/null
cmake --build build/release --target quorvane

scratch=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number to the descriptor it is given.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
xvfb_pid=$!
display=""
for _ in $(seq 100); do
  display=$(tr -dc '0-9' <"$scratch/display")
  [[ -n "$display" ]] && break
  sleep 0.1
done
[[ -n "$display" ]] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display"

data="$scratch/data/Zandrex/VirezaduVuvuziv"
mkdir -p "$data" "$scratch/home" "$scratch/run" "$scratch/work"
printf '[Display]\r\nFullScreen=0\r\n' >"$data/VirezaduVuvuziv.ini"
USER=Player HOME="$scratch/home" XDG_DATA_HOME="$scratch/data" XDG_RUNTIME_DIR="$scratch/run" \
  ZAN_WINDOW_BACKEND=sdl SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
  bash -c "cd '$scratch/work' && exec '$PWD/build/release/quorvane'" >"$scratch/out.txt" 2>&1 &
game_pid=$!

window=""
for _ in $(seq 150); do
  window=$(xdotool search --name 'Quorvane Dastrel' 2>/dev/null | head -1 || true)
  [[ -n "$window" ]] && break
  sleep 0.1
done
[[ -n "$window" ]] || { cat "$scratch/out.txt" >&2; echo "no game window" >&2; exit 1; }
# Loading comes first and drops clicks; two seconds on, the logo is up and a click skips it.
sleep 2
xdotool mousemove --window "$window" 5 5 click 1
sleep 6
mkdir -p docs/images
import -window "$window" docs/images/title.png
echo "wrote docs/images/title.png"
