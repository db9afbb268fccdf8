#!/usr/bin/env bash
# Renders data/quembly.svg as the PNG icons kept beside it (48 and 256 pixels square).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/install-deps.sh" docs
for size in 48 256; do
  rsvg-convert -w "$size" -h "$size" "$top/data/quembly.svg" -o "$top/data/quembly-$size.png"
done
