#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need. Idempotent and
# non-interactive: checks each package with dpkg first and installs only what is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang-format
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libepoxy-dev libfontconfig-dev fonts-dejavu-core fonts-wqy-microhei fonts-comfortaa
  libbox2d-dev libsqlite3-dev libcurl4-openssl-dev ca-certificates
  nlohmann-json3-dev libpugixml-dev libssl-dev libcli11-dev
  libgtest-dev libgmock-dev googletest libcpp-httplib-dev libbenchmark-dev
  xvfb xauth xdotool openbox imagemagick mesa-utils libgl1-mesa-dri
  clang-14 libclang-rt-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#PACKAGES[@]} packages present"
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo -n"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update </dev/null
$SUDO apt-get install -y --no-install-recommends "${missing[@]}" </dev/null
