#!/usr/bin/env bash
# Builds the game in release form, walks every screen the screen check visits in a real window at
# 4:3 (1024x768), 16:10 (1280x800) and 16:9 (1280x720), and writes what a player sees into
# docs/images/: title.png and play.png (4:3), title-16x9.png and play-16x9.png, and screens.jpg, a
# contact sheet of every capture. The check's findings are printed; they do not stop the pictures.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZAN_BUILD_TESTS=OFF >/dev/null
cmake --build build/release --target quorvane screen_check

captures=$(mktemp -d)
trap 'rm -rf "$captures"' EXIT
for shape in 1024x768 1280x800 1280x720; do
  ./build/release/screen_check build/release/quorvane "$shape" "$captures" ||
    echo "the screen check found faults at $shape (listed above)"
done

mkdir -p docs/images
pick() { ls "$captures"/"$1"-*-"$2".png | head -1; }
cp "$(pick 1024x768 title)" docs/images/title.png
cp "$(pick 1024x768 play-delivery)" docs/images/play.png
cp "$(pick 1280x720 title)" docs/images/title-16x9.png
cp "$(pick 1280x720 play-delivery)" docs/images/play-16x9.png
# One row per shape, each capture labelled with its shape and screen.
montage -label '%t' -font DejaVu-Sans -pointsize 14 -geometry 320x200+4+4 -tile 8x -background '#202020' \
  -fill white -quality 85 "$captures"/*.png docs/images/screens.jpg
echo "wrote docs/images/title.png play.png title-16x9.png play-16x9.png screens.jpg"
