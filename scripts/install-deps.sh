#!/usr/bin/env bash
# Installs the Debian packages that one use of the project needs, and only those:
#   run      building and running the programs (make run, make install)
#   package  that, and the Debian package's tools (make package)
#   test     that, and the tests, the fuzzers, the sanitizers and the benchmarks (make test)
#   docs     that, and what scripts/screenshot.sh needs
# Does nothing when every package is already there, so `make` may call it on every run.
# Usage: install-deps.sh [run|package|test|docs] [--list]   (--list prints the packages, installs none)
set -euo pipefail
use=${1:-test}
list_only=0
[ "${2:-}" = --list ] && list_only=1

run_packages=(cmake make g++ pkg-config qt6-base-dev qt6-svg-dev qt6-qpa-plugins fonts-dejavu-core
  fonts-liberation zlib1g-dev libfreetype-dev)
package_packages=(dpkg-dev)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format shellcheck
  desktop-file-utils xvfb xauth x11-utils lintian appstream mandoc librsvg2-bin poppler-utils qpdf
  zsh fish
  python3-yaml python3-plastex python3-ruamel.yaml python3-colorama python3-dateutil
  python3-argcomplete python3-psutil at-spi2-core dbus-daemon python3-pyatspi xdotool
  orca speech-dispatcher-espeak-ng
  texlive-latex-recommended texlive-latex-extra texlive-fonts-recommended texlive-plain-generic
  texlive-lang-cyrillic texlive-science lmodern tidy dvisvgm latexmk
)
docs_packages=(imagemagick openbox x11-apps librsvg2-bin xdotool)

case "$use" in
  run) packages=("${run_packages[@]}") ;;
  package) packages=("${run_packages[@]}" "${package_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${package_packages[@]}" "${test_packages[@]}") ;;
  docs) packages=("${run_packages[@]}" "${package_packages[@]}" "${test_packages[@]}"
    "${docs_packages[@]}") ;;
  *) echo "install-deps: usage: install-deps.sh [run|package|test|docs] [--list]" >&2; exit 2 ;;
esac
if [ $list_only -eq 1 ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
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
