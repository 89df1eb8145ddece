#!/usr/bin/env bash
# Installs what is missing, builds, and serves the site on http://127.0.0.1:8080.
# The site root is ./site; its database is created on the first start.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh --target tarvenix
exec build/tarvenix --root site --listen 127.0.0.1:8080 "$@"
