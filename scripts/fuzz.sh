#!/usr/bin/env bash
# Builds the fuzz targets with clang (installed when missing) and runs each
# briefly: the multipart splitter, seeded with real browser bodies, then the
# text layer's conversions and escapes.
#   FUZZ_RUNS (default 1000000) and FUZZ_SECONDS (default 45): whichever
#   comes first ends a target's run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh clang libclang-rt-14-dev
[ -f build-fuzz/build.ninja ] || cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVENIX_TESTS=OFF -DTARVENIX_FUZZ=ON
cmake --build build-fuzz --target multipart_fuzz script_text_fuzz
# New inputs go to scratch folders; the seeds in the repository stay as they are.
corpus=$(mktemp -d)
text_corpus=$(mktemp -d)
trap 'rm -rf "$corpus" "$text_corpus"' EXIT
build-fuzz/tests/fuzz/multipart_fuzz -runs="${FUZZ_RUNS:-1000000}" -max_total_time="${FUZZ_SECONDS:-45}" \
  -max_len=8192 -dict=tests/fuzz/multipart.dict -print_final_stats=1 "$corpus" tests/upload/bodies
build-fuzz/tests/fuzz/script_text_fuzz -runs="${FUZZ_RUNS:-1000000}" -max_total_time="${FUZZ_SECONDS:-45}" \
  -max_len=512 -print_final_stats=1 "$text_corpus" tests/fuzz/text_seeds
