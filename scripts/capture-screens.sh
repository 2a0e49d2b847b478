#!/usr/bin/env bash
# Builds the game in release form and captures its title screen and its first level, as a player
# sees them in a window, into docs/images/title.png and docs/images/play.png: the program runs on
# a private X server with a scratch home and is driven by clicks. The logo is skipped and the title
# captured 6 s later, when it has settled; PLAY and NEW DELIVERY lead to the level's tween, whose
# START button is found by its colour wherever the layout puts it, and the level is captured once
# the first ship has docked and the belt is full.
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
# A click at a point of the 1024x768 work area, which the window shows scaled into its middle.
click_work() {
  local width height x y
  read -r width height < <(xdotool getwindowgeometry --shell "$window" |
    awk -F= '/^WIDTH/ { w = $2 } /^HEIGHT/ { h = $2 } END { print w, h }')
  read -r x y < <(awk -v w="$width" -v h="$height" -v x="$1" -v y="$2" 'BEGIN {
    s = w / 1024 < h / 768 ? w / 1024 : h / 768
    printf "%d %d\n", (w - 1024 * s) / 2 + x * s, (h - 768 * s) / 2 + y * s }')
  xdotool mousemove --window "$window" "$x" "$y" click 1
}

# Loading comes first and drops clicks; two seconds on, the logo is up and a click skips it.
sleep 2
xdotool mousemove --window "$window" 5 5 click 1
sleep 6
mkdir -p docs/images
import -window "$window" docs/images/title.png
echo "wrote docs/images/title.png"

# PLAY, then NEW DELIVERY in the mode dialog; the play screen comes in a window of its own.
click_work 880 660
sleep 2
click_work 676 556
sleep 4
window=$(xdotool search --name 'Quorvane Dastrel' | tail -1)
# The tween's START button (its art is 0x208040), found in captures of the window: it slides in,
# so it is clicked once two captures find it at the same place.
last=""
clicked=""
for _ in $(seq 40); do
  import -window "$window" "$scratch/tween.png"
  found=$(convert "$scratch/tween.png" -alpha off -fuzz 12% -fill black +opaque '#208040' -trim \
    -format '%w %h %X %Y' info: 2>/dev/null || true)
  read -r width height left top <<<"$found"
  if (( width > 1 && width < 400 )) && [[ "$found" == "$last" ]]; then
    xdotool mousemove --window "$window" $((left + width / 2)) $((top + height / 2)) click 1
    clicked=yes
    break
  fi
  # On the first level START comes with the tablet's last page: its next-page arrow turns them.
  (( width > 1 && width < 400 )) || click_work 952 572
  last=$found
  sleep 0.5
done
[[ -n "$clicked" ]] || { echo "no START button on the tween" >&2; exit 1; }
sleep 10
import -window "$window" docs/images/play.png
echo "wrote docs/images/play.png"
