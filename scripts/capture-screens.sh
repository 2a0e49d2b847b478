#!/usr/bin/env bash
# Builds the game in release form, walks every screen the screen check visits (both its walks) in
# a real window at 4:3 (1024x768), 16:10 (1280x800) and 16:9 (1280x720), and writes what a player
# sees into docs/images/: title.png and play.png (4:3), title-16x9.png and play-16x9.png, and
# screens.jpg, a contact sheet of every capture. The check's findings are printed; they do not stop
# the pictures.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZAN_BUILD_TESTS=OFF >/dev/null
cmake --build build/release --target quorvane screen_check

captures=$(mktemp -d)
trap 'rm -rf "$captures"' EXIT
# Every shape and walk side by side, as the test command runs them.
for shape in 1024x768 1280x800 1280x720; do
  for walk in start progress; do
    (./build/release/screen_check build/release/quorvane "$shape" "$captures" --walk "$walk" ||
       echo "the screen check found faults at $shape on the $walk walk (listed above)") &
  done
done
wait

mkdir -p docs/images
pick() { ls "$captures"/"$1"-[0-9]*-"$2".png | head -1; }
cp "$(pick 1024x768 title)" docs/images/title.png
cp "$(pick 1024x768 play-delivery)" docs/images/play.png
cp "$(pick 1280x720 title)" docs/images/title-16x9.png
cp "$(pick 1280x720 play-delivery)" docs/images/play-16x9.png
# Shape after shape, each capture labelled with its shape, walk and screen.
montage -label '%t' -font DejaVu-Sans -pointsize 14 -geometry 320x200+4+4 -tile 8x -background '#202020' \
  -fill white -quality 85 "$captures"/*.png docs/images/screens.jpg
echo "wrote docs/images/title.png play.png title-16x9.png play-16x9.png screens.jpg"
