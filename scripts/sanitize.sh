#!/usr/bin/env bash
# Builds the program and its tests with a sanitizer and runs every test:
#   scripts/sanitize.sh address   AddressSanitizer and UndefinedBehaviorSanitizer
#   scripts/sanitize.sh thread    ThreadSanitizer
# Each has a build folder of its own (build-address, build-thread). A report
# fails the test that made it; the servers the tests start report on the
# test's output too.
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-address}
case "$kind" in
  address) flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" ;;
  thread) flags="-fsanitize=thread" ;;
  *) echo "usage: scripts/sanitize.sh [address|thread]" >&2; exit 2 ;;
esac
scripts/deps.sh
dir="build-$kind"
[ -f "$dir/build.ninja" ] || cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="-O1 -g $flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" -DTARVENIX_MIMALLOC=OFF
cmake --build "$dir"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
cd "$dir" && ctest -j"$(nproc)" --output-on-failure
