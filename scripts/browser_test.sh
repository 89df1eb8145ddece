#!/usr/bin/env bash
# The browser tests: the built site in headless Chromium (Debian's chromium,
# driven by playwright-core from the npm registry). Installs what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh chromium sqlite3
# A machine may bring its own Node.js (with npm inside); Debian's otherwise.
command -v npm >/dev/null || scripts/deps.sh nodejs npm
cd tests/browser
[ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund
node --test --test-concurrency=1 *.test.mjs
