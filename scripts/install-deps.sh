#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running Quembly need; with the
# argument "docs", also those that scripts/screenshot.sh needs. Does nothing when every package
# is already there, so `make` may call it on every run.
set -euo pipefail

packages=(
  cmake make g++ pkg-config
  qt6-base-dev qt6-qpa-plugins
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  dpkg-dev desktop-file-utils
  xvfb xauth x11-utils fonts-dejavu-core
)
if [ "${1:-}" = docs ]; then
  packages+=(imagemagick openbox x11-apps librsvg2-bin)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${missing[*]}" >&2
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
