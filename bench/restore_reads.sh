#!/usr/bin/env bash
# Reads while the backup is restored, again and again: how long the reads in
# flight take. Fills (or reuses) the site run.sh fills, puts its database in
# DataBackup/ as the backup, starts tarvenix on a copy and runs
# `tarvenix_bench restore-reads` against it. See bench/README.md.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/.." && pwd)

notices=200000
members=16000
seed=1
restores=5
clients=4
port=18090
server_threads=""
build="$repo/build"
out="$repo/bench/out"
server_binary=""
jobs=8

usage() {
  cat <<EOF
usage: bench/restore_reads.sh [options]
  --notices N          notices in the filled site (default $notices)
  --members N          members (default $members)
  --seed N             filler seed (default $seed)
  --restores N         restores, one after the other (default $restores)
  --clients N          clients reading meanwhile (default $clients)
  --port N             tarvenix's port (default $port)
  --server-threads N   tarvenix's threads (default: one per core)
  --build DIR          build folder (default $build)
  --jobs N             compile jobs when the build is not up to date (default $jobs)
  --server FILE        the tarvenix binary to measure (default: the build folder's)
  --out DIR            work folder (default $out)
EOF
}

while [ $# -gt 0 ]; do
  case "$1" in
    --notices) notices=$2; shift 2 ;;
    --members) members=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --restores) restores=$2; shift 2 ;;
    --clients) clients=$2; shift 2 ;;
    --port) port=$2; shift 2 ;;
    --server-threads) server_threads=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --server) server_binary=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --help|-h) usage; exit 0 ;;
    *) usage >&2; exit 2 ;;
  esac
done

say() { echo "restore_reads: $*" >&2; }

if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
  cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j "$jobs" --target tarvenix tarvenix_bench >/dev/null
tarvenix=${server_binary:-$build/tarvenix}
tool="$build/bench/tarvenix_bench"

pristine="$out/site-n$notices-m$members-s$seed"
if [ ! -f "$pristine/site/data/#data#.asp" ]; then
  "$tool" fill --root "$pristine/site" --notices "$notices" --members "$members" --seed "$seed" --replace >&2
fi
"$tool" upgrade --root "$pristine/site" >&2

run="$out/restore-run"
rm -rf "$run"
mkdir -p "$run"
cp -a "$pristine/site" "$run/site"
mkdir -p "$run/site/DataBackup"
cp "$pristine/site/data/#data#.asp" "$run/site/DataBackup/#databack#.asp"
chmod 600 "$run/site/DataBackup/#databack#.asp"

# The home page, a detail page and a list in turn: 40 of each.
"$tool" paths --root "$pristine/site" --kind info --count 40 --seed "$seed" >"$run/lists"
awk -v n="$notices" -v seed="$seed" 'BEGIN { srand(seed); for (i = 0; i < 40; i++) printf "/xinfo.asp?dick=%d\n", 1 + int(rand() * n) }' >"$run/details"
paste -d '\n' <(yes /index.asp | head -n 40) "$run/details" "$run/lists" >"$run/paths"

server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  true
}
trap cleanup EXIT

threads=()
[ -z "$server_threads" ] || threads=(--threads "$server_threads")
"$tarvenix" --root "$run/site" --listen "127.0.0.1:$port" "${threads[@]}" >"$run/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 100); do
  "$tool" fetch "http://127.0.0.1:$port/css.CSS" /dev/null >/dev/null 2>&1 && break
  sleep 0.1
done

say "$notices notices ($(du -m "$run/site/data/#data#.asp" | cut -f1) MiB), $restores restores, $clients clients, load average $(cut -d' ' -f1 /proc/loadavg)"
status=0
"$tool" restore-reads --url "http://127.0.0.1:$port" --paths "$run/paths" --clients "$clients" --restores "$restores" |
  tee "$out/restore-reads-$(date +%Y%m%d-%H%M%S).txt" || status=$?
exit "$status"
