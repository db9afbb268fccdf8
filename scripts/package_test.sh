#!/usr/bin/env bash
# Builds the .deb from a build folder, unpacks it into a scratch root as dpkg would install it,
# and checks what it declares and that its programs run from there.
# Usage: package_test.sh BUILD-FOLDER VERSION
set -euo pipefail
build=$(realpath "$1") version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
test_name=package
# shellcheck source=scripts/test_lib.sh
source "$(dirname "$0")/test_lib.sh"

cpack --config "$build/CPackConfig.cmake" -B "$work/out" > "$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/*.deb)

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libc6 qt6-qpa-plugins fonts-liberation; do
  grep -q "$needed" <<< "$depends" || die "Depends lacks $needed: $depends"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
for file in usr/bin/quembly usr/bin/quembly-gen usr/share/applications/quembly.desktop \
    usr/share/icons/hicolor/scalable/apps/quembly.svg usr/share/icons/hicolor/48x48/apps/quembly.png \
    usr/share/icons/hicolor/256x256/apps/quembly.png usr/share/man/man1/quembly.1.gz \
    usr/share/man/man1/quembly-gen.1.gz \
    usr/share/quembly/quembly-solution.cpp usr/share/bash-completion/completions/quembly-gen \
    usr/share/zsh/vendor-completions/_quembly-gen \
    usr/share/fish/vendor_completions.d/quembly-gen.fish; do
  [ -f "$root/$file" ] || die "missing /$file"
done
desktop-file-validate "$root/usr/share/applications/quembly.desktop" || die "bad desktop entry"
appstreamcli validate --no-net "$root/usr/share/metainfo/invalid.quembly.Quembly.metainfo.xml" \
  > "$work/appstream.log" 2>&1 || { cat "$work/appstream.log"; die "bad AppStream metadata"; }
for page in quembly quembly-gen; do
  lint=$(zcat "$root/usr/share/man/man1/$page.1.gz" | mandoc -Tlint -W warning 2>&1) ||
    die "man page $page: $lint"
done
# Debian's checker: no error and no warning (information tags are allowed).
lintian --fail-on error,warning --tag-display-limit 0 "$deb" > "$work/lintian.log" 2>&1 ||
  { grep -v 'root privileges' "$work/lintian.log"; die "lintian refuses the package"; }

[ "$("$root/usr/bin/quembly-gen" --version | head -n 1)" = "quembly-gen (Quembly) $version" ] ||
  die "wrong version"
[ "$("$root/usr/bin/quembly" --version | head -n 1)" = "quembly (Quembly) $version" ] ||
  die "wrong window version"
mkdir "$work/case"
[ "$("$root/usr/bin/quembly-gen" 4 7 5000 --dir "$work/case")" = 9 ] || die "wrong count"
printf '4 7\r\n5000\r\n' | cmp -s - "$work/case/qb.in" || die "wrong qb.in"
# A picture with numbers, by the installed font; the solution is the one it prints.
"$root/usr/bin/quembly-gen" 4 7 5000 --dir "$work/case" --picture "$work/case/p.png" --numbers > /dev/null ||
  die "no picture"
[ "$(head -c 8 "$work/case/p.png" | od -An -c | tr -d ' ')" = '211PNG\r\n032\n' ] || die "not a PNG"
"$root/usr/bin/quembly-gen" --emit-solution | cmp -s - "$root/usr/share/quembly/quembly-solution.cpp" ||
  die "the installed solution differs from --emit-solution"
# Without --picture, quembly-gen loads no Qt library.
if readelf -d "$root/usr/bin/quembly-gen" | grep NEEDED | grep -qi qt; then
  die "quembly-gen needs Qt: $(readelf -d "$root/usr/bin/quembly-gen" | grep NEEDED)"
fi
# Installed for real with apt where the test runs as root and the package is not installed
# already (a sanitized build's binaries are not put on the machine), then removed again.
if [ "$(id -u)" -eq 0 ] && ! dpkg-query -W quembly > /dev/null 2>&1 &&
    ! readelf -d "$root/usr/bin/quembly-gen" | grep -q libasan; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" > "$work/apt.log" 2>&1 ||
    { cat "$work/apt.log"; die "apt-get install failed"; }
  installed_ok=1
  mkdir "$work/installed"
  [ "$(/usr/bin/quembly-gen 2 3 5000 --dir "$work/installed")" = 2 ] || installed_ok=0
  /usr/bin/quembly --version | grep -q "^quembly (Quembly) $version\$" || installed_ok=0
  DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq quembly > /dev/null 2>&1
  [ $installed_ok -eq 1 ] || die "the installed programs do not run"
  echo "package: installed with apt-get, both programs ran, removed again"
fi
finish "$(basename "$deb") passes lintian and installs and runs"
