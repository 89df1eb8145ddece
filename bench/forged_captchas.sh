#!/usr/bin/env bash
# A flood of administrator logins with forged captcha tokens against the
# running binary: its memory before and after, and whether a token spent
# before the flood is still refused after it. Starts tarvenix on a fresh
# empty site and runs `tarvenix_bench forged-captchas` against it. See
# bench/README.md.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/.." && pwd)

count=100800
clients=8
port=18095
build="$repo/build"
out="$repo/bench/out"
jobs=8

usage() {
  cat <<USAGE
usage: bench/forged_captchas.sh [options]
  --count N     forged logins (default $count)
  --clients N   connections sending them at once (default $clients)
  --port N      tarvenix's port (default $port)
  --build DIR   build folder (default $build)
  --jobs N      compile jobs when the build is not up to date (default $jobs)
  --out DIR     work folder (default $out)
USAGE
}

while [ $# -gt 0 ]; do
  case "$1" in
    --count) count=$2; shift 2 ;;
    --clients) clients=$2; shift 2 ;;
    --port) port=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --help|-h) usage; exit 0 ;;
    *) usage >&2; exit 2 ;;
  esac
done

if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
  cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j "$jobs" --target tarvenix tarvenix_bench >/dev/null
tool="$build/bench/tarvenix_bench"

run="$out/forged-run"
rm -rf "$run"
mkdir -p "$run/site"
printf 'FirstAdminPassword = bench-admin\n' >"$run/tarvenix.ini"

server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  true
}
trap cleanup EXIT

"$build/tarvenix" --root "$run/site" --config "$run/tarvenix.ini" --listen "127.0.0.1:$port" >"$run/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 100); do
  "$tool" fetch "http://127.0.0.1:$port/css.CSS" /dev/null >/dev/null 2>&1 && break
  sleep 0.1
done

echo "forged_captchas: $count forged logins, $clients connections, load average $(cut -d' ' -f1 /proc/loadavg)" >&2
status=0
"$tool" forged-captchas --url "http://127.0.0.1:$port" --pid "$server_pid" --count "$count" --clients "$clients" |
  tee "$out/forged-captchas-$(date +%Y%m%d-%H%M%S).txt" || status=$?
exit "$status"
