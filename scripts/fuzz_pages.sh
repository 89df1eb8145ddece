#!/usr/bin/env bash
# Builds the whole site with clang's coverage and sanitizers (build-fuzz-pages)
# and fuzzes every page through the host: requests with any query, body and
# cookies, with and without a member's signed login state.
#   FUZZ_SECONDS (default 300) ends the run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh clang libclang-rt-14-dev
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
[ -f build-fuzz-pages/build.ninja ] || cmake -S . -B build-fuzz-pages -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVENIX_TESTS=OFF -DTARVENIX_FUZZ=ON -DTARVENIX_FUZZ_PAGES=ON \
  -DCMAKE_CXX_FLAGS="$flags"
cmake --build build-fuzz-pages --target page_fuzz
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
build-fuzz-pages/tests/fuzz/page_fuzz -max_total_time="${FUZZ_SECONDS:-300}" -max_len=4096 -timeout=20 \
  -print_final_stats=1 "$corpus"
