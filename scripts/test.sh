#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test, the browser tests
# last; then a short run of the upload parser's and the text layer's fuzz
# targets (built with clang, see scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
ctest --test-dir build --output-on-failure -j "$(nproc)" "$@"
scripts/browser_test.sh
scripts/fuzz.sh
