#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, and nothing when all are there.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang pkg-config
  libsdl2-dev libx11-dev zlib1g-dev libpng-dev libjpeg62-turbo-dev libopenjp2-7-dev
  libfreetype-dev libtinyxml-dev libogg-dev libvorbis-dev libcurl4-openssl-dev libimgui-dev
  ca-certificates libssl-dev openssl
  libgtest-dev libgmock-dev libbenchmark-dev libclang-rt-14-dev
  fonts-dejavu-core xvfb xauth xdotool x11-utils imagemagick
  # The X server's own fonts: without them the system's message box cannot draw under Xvfb.
  xfonts-base
  dpkg-dev desktop-file-utils appstream lintian
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ $status == "install ok installed" ]] || missing+=("$p")
done
((${#missing[@]} == 0)) && exit 0

echo "setup: installing ${missing[*]}"
sudo=()
if ((EUID != 0)); then
  command -v sudo >/dev/null || { echo "setup: need root or sudo to install ${missing[*]}" >&2; exit 1; }
  sudo=(sudo)
fi
# sudo drops the caller's environment, so the front end is set on the command it runs.
apt=(env DEBIAN_FRONTEND=noninteractive apt-get)
"${sudo[@]}" "${apt[@]}" update -qq
"${sudo[@]}" "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
