#!/usr/bin/env bash
# The busy pages under load, beside the ceiling of this machine.
#
# Fills (or reuses) a site root, starts tarvenix on it and drives each page
# with wrk; saves the same answers as files and drives nginx serving them
# with the same wrk settings; then runs the posting load. Prints, per page,
# requests/s, p50 and p99 latency, the server's own memory and our
# requests/s as a share of nginx's. See bench/README.md.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/.." && pwd)

notices=100000
members=16000
seed=1
duration=10
connections=64
wrk_threads=4
server_threads=""
cores=""
build="$repo/build"
out="$repo/bench/out"
port=18080
nginx_port=""
post_count=40000
fresh=0
spread=2000
view_spread=20000
pages_wanted=""
server_binary=""
posting=1
synchronous=""
spread_posts=5
approve_posts=0
upgrade=1

usage() {
  cat <<EOF
usage: bench/run.sh [options]
  --notices N          notices in the filled site (default $notices)
  --members N          members (default $members)
  --seed N             filler seed (default $seed)
  --duration SECONDS   wrk time per page and server (default $duration)
  --connections N      wrk connections (default $connections)
  --wrk-threads N      wrk threads (default $wrk_threads)
  --server-threads N   tarvenix threads and nginx workers (default: the cores they run on)
  --cores N            run tarvenix and nginx on the first N cores only, wrk on the others
  --pages "A B ..."    only these pages (static login index info info_deep xinfo search1 dusearch mixed
                       info_spread dusearch_spread search_spread xinfo_spread);
                       "posting" alone: the posting load and no page
  --spread N           addresses of each spread load, drawn with the seed (default $spread)
  --view-spread N      notices of the xinfo_spread load, drawn at random over the whole site (default $view_spread)
  --no-posting         skip the posting load
  --spread-posts N     also run each spread load with members posting N notices a second beside it
                       over HTTP, each post counted as stored or not (default $spread_posts; 0: not)
  --approve-posts      approve each of those posts at once from a second process writing the file,
                       so that each enters its lists at their head (posts without props await approval)
  --synchronous MODE   the server's DatabaseSynchronous setting, FULL or NORMAL (default: the server's, FULL)
  --port N             tarvenix's port (default $port); nginx's is the next one unless --nginx-port
  --nginx-port N       nginx's port (default: tarvenix's + 1)
  --posts N            posting requests prepared (default $post_count)
  --fresh              fill the site again even when a filled one exists
  --no-upgrade         leave a kept site at the schema it has (an earlier build measured with --server)
  --build DIR          build folder (default $build)
  --server FILE        the tarvenix binary to measure (default: the build folder's), e.g. an earlier build
  --out DIR            work folder (default $out)
EOF
}

while [ $# -gt 0 ]; do
  case "$1" in
    --notices) notices=$2; shift 2 ;;
    --members) members=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --duration) duration=$2; shift 2 ;;
    --connections) connections=$2; shift 2 ;;
    --wrk-threads) wrk_threads=$2; shift 2 ;;
    --server-threads) server_threads=$2; shift 2 ;;
    --cores) cores=$2; shift 2 ;;
    --spread) spread=$2; shift 2 ;;
    --view-spread) view_spread=$2; shift 2 ;;
    --pages) pages_wanted=$2; shift 2 ;;
    --no-posting) posting=0; shift ;;
    --spread-posts) spread_posts=$2; shift 2 ;;
    --approve-posts) approve_posts=1; shift ;;
    --no-upgrade) upgrade=0; shift ;;
    --synchronous) synchronous=$2; shift 2 ;;
    --port) port=$2; shift 2 ;;
    --nginx-port) nginx_port=$2; shift 2 ;;
    --posts) post_count=$2; shift 2 ;;
    --fresh) fresh=1; shift ;;
    --build) build=$2; shift 2 ;;
    --server) server_binary=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    -h|--help) usage; exit 0 ;;
    *) echo "unknown option: $1" >&2; usage >&2; exit 2 ;;
  esac
done

say() { printf '%s\n' "$*" >&2; }
nginx_port=${nginx_port:-$((port + 1))}

# With --cores, the servers under test share the first N cores and wrk
# keeps the rest, so the two do not take time from each other.
server_cpus="" wrk_cpus="" on_server_cpus=() on_wrk_cpus=()
if [ -n "$cores" ]; then
  all=$(nproc)
  [ "$cores" -ge 1 ] && [ "$cores" -lt "$all" ] || { echo "--cores must be between 1 and $((all - 1))" >&2; exit 2; }
  server_cpus="0-$((cores - 1))"
  wrk_cpus="$cores-$((all - 1))"
  on_server_cpus=(taskset -c "$server_cpus")
  on_wrk_cpus=(taskset -c "$wrk_cpus")
fi
server_threads=${server_threads:-${cores:-$(nproc)}}

# --- tools -------------------------------------------------------------------

install_packages() {
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get install -y "$@" >/dev/null 2>&1 || { $sudo apt-get update >/dev/null && $sudo apt-get install -y "$@" >/dev/null; }
}

nginx_bin=$(command -v nginx || echo /usr/sbin/nginx)
missing=()
command -v wrk >/dev/null || missing+=(wrk)
[ -x "$nginx_bin" ] || missing+=(nginx)
command -v iconv >/dev/null || missing+=(libc-bin)
if [ ${#missing[@]} -gt 0 ]; then
  say "installing ${missing[*]}"
  install_packages "${missing[@]}"
  nginx_bin=$(command -v nginx || echo /usr/sbin/nginx)
fi

# The build's own packages (compiler, cmake, libraries), as the tests install them.
"$repo/scripts/deps.sh"
if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
  cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target tarvenix tarvenix_bench >/dev/null
tarvenix=${server_binary:-$build/tarvenix}
tool="$build/bench/tarvenix_bench"

# --- the site ------------------------------------------------------------------

pristine="$out/site-n$notices-m$members-s$seed"
if [ "$fresh" = 1 ] || [ ! -f "$pristine/site/data/#data#.asp" ]; then
  fill_started=$(date +%s)
  "$tool" fill --root "$pristine/site" --notices "$notices" --members "$members" --seed "$seed" --replace >&2
  say "filled $notices notices in $(($(date +%s) - fill_started)) s"
fi
# A site filled by an earlier build gets this build's schema once here,
# not at every server start on its copy.
[ "$upgrade" = 0 ] || "$tool" upgrade --root "$pristine/site" >&2
run="$out/run"
rm -rf "$run"
mkdir -p "$run/paths" "$run/ceiling" "$run/nginx"
cp -a "$pristine/site" "$run/site"  # every run starts from the same rows

server_pid=""
nginx_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  [ -n "$nginx_pid" ] && kill "$nginx_pid" 2>/dev/null && wait "$nginx_pid" 2>/dev/null
  true
}
trap cleanup EXIT

wait_until_served() {
  local url=$1
  for _ in $(seq 100); do
    "$tool" fetch "$url" /dev/null >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  say "nothing answers at $url"
  return 1
}

# The views stored before the load: afterwards the stored views must have
# grown by the views answered (checked at the end).
views_before=$("$tool" check --root "$run/site" | awk '$1 == "views" { print $2 }')
printf '%s' '次浏览' | iconv -f UTF-8 -t GBK >"$run/viewed.marker"
views_fetched=0 views_sent=0 view_runs=0

config=()
if [ -n "$synchronous" ]; then
  echo "DatabaseSynchronous = $synchronous" >"$run/tarvenix.ini"
  config=(--config "$run/tarvenix.ini")
fi
"${on_server_cpus[@]}" "$tarvenix" --root "$run/site" --listen "127.0.0.1:$port" --threads "$server_threads" \
  "${config[@]}" >"$run/server.log" 2>&1 &
server_pid=$!
wait_until_served "http://127.0.0.1:$port/css.CSS"

cat >"$run/nginx/nginx.conf" <<EOF
$([ "$(id -u)" -eq 0 ] && echo "user root;")
worker_processes $server_threads;
pid $run/nginx/nginx.pid;
error_log $run/nginx/error.log;
events { worker_connections 4096; }
http {
  access_log off;
  keepalive_requests 100000000;
  types { text/html html; text/css css; }
  default_type "text/html";
  client_body_temp_path $run/nginx;
  proxy_temp_path $run/nginx;
  fastcgi_temp_path $run/nginx;
  uwsgi_temp_path $run/nginx;
  scgi_temp_path $run/nginx;
  server {
    listen 127.0.0.1:$nginx_port;
    root $run/ceiling;
  }
}
EOF
"${on_server_cpus[@]}" "$nginx_bin" -p "$run/nginx" -c "$run/nginx/nginx.conf" -g "daemon off;" &
nginx_pid=$!
mkdir -p "$run/ceiling/probe" && echo ok >"$run/ceiling/probe/ok.html"
wait_until_served "http://127.0.0.1:$nginx_port/probe/ok.html"

# The server's own memory (heap, stacks), the most seen after any load so
# far. Not VmHWM: each handle maps the database file, and the mapped pages,
# which are the kernel's one cache of the file, count once per handle there.
# Called in command substitutions, so the most seen is kept in a file.
echo 0 >"$run/own_memory"
peak_memory_mb() {
  local now seen
  now=$(awk '/^RssAnon/ { printf "%.0f", $2 / 1024 }' "/proc/$server_pid/status")
  seen=$(cat "$run/own_memory")
  [ "${now:-0}" -gt "$seen" ] && seen=$now && echo "$seen" >"$run/own_memory"
  echo "$seen"
}

# The posting requests (members in turn, each with a signed login cookie),
# for the posting load from the first line on and for the posts beside the
# spread loads from the last quarter on.
printf '%s' '信息发布成功' | iconv -f UTF-8 -t GBK >"$run/posted.marker"
if [ "$posting" = 1 ] || [ "$spread_posts" != 0 ]; then
  "$tool" posts --root "$run/site" --secret-file "$run/tarvenix.secret" --server-name 127.0.0.1 \
    --count "$post_count" --out "$run/posts.txt" >&2
fi
steady_first=$((post_count * 3 / 4))

# --- the pages -----------------------------------------------------------------

gbk_query() { printf '%s' "$1" | iconv -f UTF-8 -t GBK | od -An -tx1 | tr -d ' \n' | sed 's/../%\U&/g'; }

# name and the paths it asks for (xinfo: random ids of the filled range)
declare -A page_paths
page_paths[static]="/css.CSS"
page_paths[login]="/login.asp"
page_paths[index]="/index.asp"
page_paths[info]="/info.asp?class1=1&dick=1"
page_paths[info_deep]="/info.asp?class1=1&dick=1&page=300"
page_paths[search1]="/search1.asp?key=$(gbk_query 电脑)"
page_paths[dusearch]="/dusearch.asp?sheng=19&shi=245"
page_paths[xinfo]=$(awk -v n="$notices" -v seed="$seed" 'BEGIN { srand(seed); for (i = 0; i < 500; i++) printf "/xinfo.asp?dick=%d\n", 1 + int(rand() * n) }')
# The read pages as visitors ask for them together: every fifth request a
# notice viewed (a write), the others the home page, the lists and searches.
page_paths[mixed]=$(
  others=(index info info_deep search1 dusearch)
  j=0
  while read -r view; do
    echo "$view"
    for _ in 1 2 3 4; do
      echo "${page_paths[${others[j % 5]}]}"
      j=$((j + 1))
    done
  done <<<"$(head -n 100 <<<"${page_paths[xinfo]}")"
)
# Visitors spread over the lists and searches: any list at any of its
# pages, any region at any page, keywords from the notices' own titles at
# pages 1 to 50; the same addresses for tarvenix and nginx.
page_paths[info_spread]=$("$tool" paths --root "$pristine/site" --kind info --count "$spread" --seed "$seed")
page_paths[dusearch_spread]=$("$tool" paths --root "$pristine/site" --kind dusearch --count "$spread" --seed "$seed")
page_paths[search_spread]=$("$tool" paths --root "$pristine/site" --kind search1 --count "$spread" --seed "$seed")
# Visitors spread over every notice of the site: the detail pages of
# --view-spread notices drawn at random (each a view, written by the stores
# of views all over the table); nginx gets each answer as a file.
page_paths[xinfo_spread]=$(awk -v n="$notices" -v count="$view_spread" -v seed="$seed" \
  'BEGIN { srand(seed + 7); for (i = 0; i < count; i++) printf "/xinfo.asp?dick=%d\n", 1 + int(rand() * n) }')
all_pages="static login index info info_deep xinfo search1 dusearch mixed info_spread dusearch_spread search_spread xinfo_spread"
pages=${pages_wanted:-$all_pages}
[ "$pages" = posting ] && pages=""

# wrk's latency with its unit -> milliseconds
to_ms() {
  awk '{ v = $1; if (v ~ /us$/) { sub(/us$/, "", v); v /= 1000 } else if (v ~ /ms$/) { sub(/ms$/, "", v) }
         else if (v ~ /s$/) { sub(/s$/, "", v); v *= 1000 } printf "%.2f", v }'
}

# Drives one server; prints "requests/s p50 p99 errors". With a views file
# (the paths whose answers count a view), wrk counts the views it sends.
drive() {
  local base=$1 paths_file=$2 log=$3 views_file=${4:-}
  if [ "$(wc -l <"$paths_file")" -eq 1 ]; then
    "${on_wrk_cpus[@]}" wrk -t "$wrk_threads" -c "$connections" -d "${duration}s" --latency "$base$(cat "$paths_file")" >"$log" 2>&1 || true
  else
    "${on_wrk_cpus[@]}" wrk -t "$wrk_threads" -c "$connections" -d "${duration}s" --latency -s "$here/lua/paths.lua" "$base" -- "$paths_file" ${views_file:+"$views_file"} >"$log" 2>&1 || true
  fi
  local rps p50 p99 errors
  rps=$(awk '/^Requests\/sec/ { printf "%.0f", $2 }' "$log")
  p50=$(awk '$1 == "50%" { print $2 }' "$log" | to_ms)
  p99=$(awk '$1 == "99%" { print $2 }' "$log" | to_ms)
  errors=$(awk '/Non-2xx/ { n += $NF } /Socket errors/ { gsub(",", ""); n += $4 + $6 + $8 + $10 } END { print n + 0 }' "$log")
  echo "${rps:-0} ${p50:-?} ${p99:-?} $errors"
}

results="$out/results-$(date +%Y%m%d-%H%M%S).txt"
{
  echo "tarvenix bench $(date '+%Y-%m-%d %H:%M:%S'): $notices notices, $members members, seed $seed"
  echo "machine: $(nproc) cores, $(awk '/MemTotal/ { printf "%.0f GiB", $2 / 1048576 }' /proc/meminfo), $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')"
  echo "wrk: $wrk_threads threads, $connections connections, ${duration}s per run; tarvenix --threads $server_threads; nginx $server_threads workers"
  [ -z "$cores" ] || echo "cores: tarvenix and nginx on $server_cpus, wrk on $wrk_cpus"
  echo "commit: $(git -C "$repo" rev-parse --short HEAD 2>/dev/null || echo unknown)"
  echo
  printf '%-21s %9s %8s %8s %7s | %9s %8s %8s | %6s %7s %8s\n' page req/s p50ms p99ms errors nginx p50ms p99ms ratio bytes ownMB
} | tee "$results"

for name in $pages; do
  [ -n "${page_paths[$name]+x}" ] || { say "unknown page $name"; continue; }
  printf '%s\n' "${page_paths[$name]}" >"$run/paths/$name.ours"
  : >"$run/paths/$name.nginx"
  : >"$run/paths/$name.views"
  mkdir -p "$run/ceiling/$name"
  # Each address asked once, in order, on one connection: "<line> <status>
  # <bytes> <1 when the answer counts a view>" a line, up to the first
  # answer that is not 200.
  fetched="$run/paths/$name.fetched"
  "$tool" fetch --paths "$run/paths/$name.ours" "http://127.0.0.1:$port" "$run/ceiling/$name" "$run/viewed.marker" \
    >"$fetched" || true
  k=$(awk '$2 == 200 { n++ } END { print n + 0 }' "$fetched")
  status=$(awk 'END { print $2 }' "$fetched")
  [ "$status" != 200 ] || [ "$k" -eq "$(wc -l <"$run/paths/$name.ours")" ] || status=0  # the fetch failed
  total_bytes=$(awk '$2 == 200 { b += $3 } END { printf "%d", b }' "$fetched")
  awk -v name="$name" '$2 == 200 { printf "/%s/%d.html\n", name, $1 }' "$fetched" >"$run/paths/$name.nginx"
  views_fetched=$((views_fetched + $(awk '$2 == 200 && $4 == 1 { n++ } END { print n + 0 }' "$fetched")))
  awk 'NR == FNR { if ($2 == 200 && $4 == 1) viewed[$1] = 1; next } FNR in viewed' "$fetched" "$run/paths/$name.ours" |
    sort -u >"$run/paths/$name.views"
  if [ "$status" = 404 ]; then
    printf '%-21s not on main yet (404): skipped\n' "$name" | tee -a "$results"
    continue
  elif [ "$status" != 200 ]; then
    printf '%-21s answered %s: skipped\n' "$name" "$status" | tee -a "$results"
    continue
  fi
  views_file=""
  [ -s "$run/paths/$name.views" ] && views_file="$run/paths/$name.views"
  read -r rps p50 p99 errors < <(drive "http://127.0.0.1:$port" "$run/paths/$name.ours" "$run/$name.wrk.txt" "$views_file")
  if [ -n "$views_file" ]; then
    views_sent=$((views_sent + $(awk '$1 == "views" && $2 == "sent" { n = $3 } END { print n + 0 }' "$run/$name.wrk.txt")))
    view_runs=$((view_runs + 1))
  fi
  read -r nrps np50 np99 _ < <(drive "http://127.0.0.1:$nginx_port" "$run/paths/$name.nginx" "$run/$name.nginx.wrk.txt")
  ratio=$(awk -v a="$rps" -v b="$nrps" 'BEGIN { if (b > 0) printf "%.0f%%", 100 * a / b; else print "?" }')
  printf '%-21s %9s %8s %8s %7s | %9s %8s %8s | %6s %7s %8s\n' "$name" "$rps" "$p50" "$p99" "$errors" \
    "$nrps" "$np50" "$np99" "$ratio" $((total_bytes / k)) "$(peak_memory_mb)" | tee -a "$results"
  # The same load while members post at a steady rate: the lists change
  # under it. nginx's figures are those of the same addresses above.
  if [ "$spread_posts" != 0 ] && [[ $name == *_spread ]]; then
    "${on_wrk_cpus[@]}" "$tool" steady-posts --url "http://127.0.0.1:$port" --requests "$run/posts.txt" --marker "$run/posted.marker" \
      --root "$run/site" --rate "$spread_posts" --duration "$duration" --first "$steady_first" \
      $([ "$approve_posts" = 1 ] && echo --approve) \
      >"$run/$name.posts.txt" 2>&1 &
    poster=$!
    read -r rps p50 p99 errors < <(drive "http://127.0.0.1:$port" "$run/paths/$name.ours" "$run/$name.posted.wrk.txt" "$views_file")
    wait "$poster" || true
    if [ -n "$views_file" ]; then
      views_sent=$((views_sent + $(awk '$1 == "views" && $2 == "sent" { n = $3 } END { print n + 0 }' "$run/$name.posted.wrk.txt")))
      view_runs=$((view_runs + 1))
    fi
    steady_first=$((steady_first + $(awk -v r="$spread_posts" -v d="$duration" 'BEGIN { printf "%d", r * d + 1 }')))
    ratio=$(awk -v a="$rps" -v b="$nrps" 'BEGIN { if (b > 0) printf "%.0f%%", 100 * a / b; else print "?" }')
    printf '%-21s %9s %8s %8s %7s | %9s %8s %8s | %6s %7s %8s\n' "$name+posts" "$rps" "$p50" "$p99" "$errors" \
      "$nrps" "$np50" "$np99" "$ratio" $((total_bytes / k)) "$(peak_memory_mb)" | tee -a "$results"
    # "steady posts S sent A accepted AS accepted_stored OS other_stored P p99ms N approved"
    awk -v rate="$spread_posts" '$1 == "steady" {
           verdict = ($5 == $7) ? "ok" : "LOST " ($5 - $7)
           printf "  posts beside it: %s a second, %d sent, %d answered stored, %d of them stored, %d others stored, %d approved at once, p99 %.1f ms: %s\n",
             rate, $3, $5, $7, $9, $13, $11, verdict; found = 1 }
         END { if (!found) print "  posts beside it: the poster failed (see its output)" }' "$run/$name.posts.txt" |
      tee -a "$results"
  fi
done

# --- the posting load ----------------------------------------------------------

if [ "$posting" = 1 ]; then
  probe=$("$tool" fetch "http://127.0.0.1:$port/addxinxichk.asp" /dev/null || echo "0 failed")
  if [ "${probe%% *}" = 404 ]; then
    echo "posting    not on main yet (404): skipped" | tee -a "$results"
  else
    before=$("$tool" check --root "$run/site" | awk '$1 == "last_notice_id" { print $2 }')
    "${on_wrk_cpus[@]}" wrk -t "$wrk_threads" -c "$connections" -d "${duration}s" --latency -s "$here/lua/post.lua" \
      "http://127.0.0.1:$port" -- "$run/posts.txt" "$run/posted.marker" "$wrk_threads" >"$run/posting.wrk.txt" 2>&1 || true
    peak=$(peak_memory_mb)
    kill "$server_pid" && wait "$server_pid" || true
    server_pid=""
    "$tool" check --root "$run/site" --posted-after "$before" >"$run/posting.check.txt" || true
    accepted=$(awk '$2 == "accepted" { print $3 }' "$run/posting.wrk.txt")
    refused=$(awk '$2 == "refused" { print $3 }' "$run/posting.wrk.txt")
    stored=$(awk '$1 == "posted" { print $2 }' "$run/posting.check.txt")
    distinct=$(awk '$1 == "posted_distinct" { print $2 }' "$run/posting.check.txt")
    integrity=$(awk '$1 == "integrity" { print $2 }' "$run/posting.check.txt")
    p99=$(awk '$1 == "99%" { print $2 }' "$run/posting.wrk.txt" | to_ms)
    # "tarvenix: W writes committed in B batches", printed as it stops.
    batches=$(awk '/writes committed in/ { if ($6 > 0) printf "%.1f", $2 / $6 }' "$run/server.log")
    # Posts still in flight when wrk stops may be stored without their answer
    # being read: stored may exceed accepted by at most the connections.
    verdict=ok
    [ "${stored:-0}" -ge "${accepted:-0}" ] || verdict="LOST $((accepted - stored))"
    [ "${stored:-0}" = "${distinct:-x}" ] || verdict="$verdict, STORED TWICE $((stored - distinct))"
    [ $((stored - accepted)) -le "$connections" ] || verdict="$verdict, $((stored - accepted)) more rows than answers"
    grep -q "posting wrapped" "$run/posting.wrk.txt" && verdict="$verdict (requests file too short: raise --posts)"
    {
      echo
      echo "posting: $(awk -v s="$stored" -v d="$duration" 'BEGIN { printf "%.0f", s / d }') notices stored/s;" \
        "accepted ${accepted:-?}, refused ${refused:-?}, rows stored $stored ($distinct distinct), p99 ${p99}ms," \
        "integrity $integrity, own memory ${peak}MB, writes per commit ${batches:-?}${synchronous:+, synchronous $synchronous}: $verdict"
    } | tee -a "$results"
  fi
fi
# --- the views ------------------------------------------------------------------

# The server stores the views it counted in memory when it stops. Every view
# sent and answered is stored once; a view still in flight when wrk stops may
# be stored without its answer being read, so stored views may fall short of
# those sent by at most the connections of each run.
if [ $((views_fetched + view_runs)) -gt 0 ]; then
  if [ -n "$server_pid" ]; then
    kill "$server_pid" && wait "$server_pid" || true
    server_pid=""
  fi
  views_after=$("$tool" check --root "$run/site" | awk '$1 == "views" { print $2 }')
  stored=$((views_after - views_before))
  sent=$((views_fetched + views_sent))
  verdict=ok
  [ "$stored" -le "$sent" ] || verdict="COUNTED TWICE: $((stored - sent)) more stored than sent"
  [ "$stored" -ge $((sent - connections * view_runs)) ] || verdict="LOST $((sent - stored)) views"
  {
    echo
    echo "views: $sent sent ($views_fetched by the fetches), $stored stored once the server stopped: $verdict"
  } | tee -a "$results"
fi
say "results: $results (wrk logs in $run)"
