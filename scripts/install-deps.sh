#!/usr/bin/env bash
# Installs (apt-get, non-interactive) the Debian packages the build and the tests
# need, only those that are missing (clang, its sanitizer run-time and lld build the tests).
set -euo pipefail
packages=(g++ clang libclang-rt-dev lld cmake ninja-build pkg-config libsdl2-dev libopenmpt-dev zlib1g-dev
          libgtest-dev libgmock-dev libbenchmark-dev zip unzip python3
          xvfb xauth xdotool imagemagick)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "All ${#packages[@]} packages the build and the tests need are installed: nothing to do."
  exit 0
fi
echo "Installing the missing packages: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
