#!/usr/bin/env bash
# What `make run` relies on: the programs' packages include none of the tests' own, and the
# project configures with BUILD_TESTING off while GoogleTest and Google Benchmark cannot be found.
# Usage: programs_alone_test.sh SOURCE-ROOT
set -euo pipefail
root=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run=$(bash "$root/scripts/install-deps.sh" run --list)
for p in $(bash "$root/scripts/install-deps.sh" test --list); do
  case "$p" in
    libgtest-dev | libgmock-dev | libbenchmark-dev | clang | libclang-rt-14-dev | clang-format | xvfb)
      grep -qx "$p" <<< "$run" && { echo "programs_alone: make run would install $p" >&2; exit 1; }
      ;;
  esac
done

cmake -S "$root" -B "$work/build" -DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON > "$work/log" 2>&1 || { cat "$work/log"; exit 1; }
targets=$(cmake --build "$work/build" --target help)
for wanted in quembly quembly-gen; do
  grep -q "^\.\.\. $wanted$" <<< "$targets" || { echo "programs_alone: no target $wanted" >&2; exit 1; }
done
for unwanted in window_test platform_test quembly_bench quembly_testing; do
  grep -q "^\.\.\. $unwanted$" <<< "$targets" &&
    { echo "programs_alone: $unwanted is built with the tests off" >&2; exit 1; }
done
echo "programs_alone: the programs configure without any test package"
