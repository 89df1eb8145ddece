#!/usr/bin/env bash
# Compares the answers of two builds of tarvenix over every page, on the
# same seeded rows, so that a change shows which pages it changed:
#   scripts/compare_answers.sh OLD_BINARY NEW_BINARY [OUT_DIR]
# OUT_DIR (default /tmp/compare-out) gets summary.txt (one line a request:
# same or DIFFERS) and diffs/ (the unified diff of each request that
# differs). Exits 0 when everything is the same, 1 when something differs.
# tests/browser/compare_answers.mjs says what it asks and what it masks.
# A developer's tool: no test depends on it.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 OLD_BINARY NEW_BINARY [OUT_DIR]" >&2; exit 2; }
old=$(realpath "$1")
new=$(realpath "$2")
out=$(realpath -m "${3:-/tmp/compare-out}")
cd "$(dirname "$0")/.."
scripts/deps.sh sqlite3
command -v node >/dev/null || scripts/deps.sh nodejs npm
cd tests/browser
# The harness it shares with the browser tests loads playwright-core.
[ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund
exec node compare_answers.mjs "$old" "$new" "$out"
