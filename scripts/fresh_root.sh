#!/usr/bin/env bash
# Runs the README's two commands and a short benchmark as a new machine sees
# them: in a fresh Debian 12 root, on a clean clone of this repository's
# current branch. As root:
#   scripts/fresh_root.sh ROOT [BRANCH]
# ROOT is made with `debootstrap --variant=minbase bookworm ROOT` when it
# holds no system yet. Each step's time and outcome is printed at the end;
# /proc is unmounted on the way out. The root itself stays for a second look:
# remove it with `rm -rf ROOT` when done.
#
# The root shares this machine's network (and its way out, see extra_ca), so
# two things differ from a real new machine: the packages it installs start
# no services there (nginx would take port 80 of this machine), and the
# builds run 6 jobs at a time (CMAKE_BUILD_PARALLEL_LEVEL) so that they
# leave memory to the others.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 ROOT [BRANCH]" >&2; exit 2; }
root=$(realpath -m "$1")
repo=$(cd "$(dirname "$0")/.." && pwd)
branch=${2:-$(git -C "$repo" branch --show-current)}

[ -x "$root/bin/bash" ] || debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian
cp /etc/resolv.conf "$root/etc/resolv.conf"
# A machine whose way out goes through a certificate of its own (named for
# Node.js in NODE_EXTRA_CA_CERTS) lends it to the root's npm too.
extra_ca=()
if [ -n "${NODE_EXTRA_CA_CERTS:-}" ] && [ -f "$NODE_EXTRA_CA_CERTS" ]; then
  cp "$NODE_EXTRA_CA_CERTS" "$root/root/extra-ca.crt"
  extra_ca=(NODE_EXTRA_CA_CERTS=/root/extra-ca.crt)
fi
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"
rm -rf "$root/root/tarvenix"
git clone -q --no-hardlinks --branch "$branch" "$repo" "$root/root/tarvenix"
echo "clone: $(git -C "$root/root/tarvenix" log -1 --format='%h %s')"

mount -t proc proc "$root/proc"
trap 'umount "$root/proc"' EXIT

# The steps, run inside the root with a bare environment.
cat >"$root/root/steps.sh" <<'EOF'
#!/bin/bash
set -uo pipefail
cd /root/tarvenix
report=()
step() {
  local name=$1; shift
  local start=$SECONDS
  echo "=== $name: $*"
  "$@"
  local rc=$?
  report+=("$name: exit $rc, $((SECONDS - start)) s")
}
serve() {
  # Until it says it serves, then stopped as SIGINT stops it.
  # (serve.sh ends by exec-ing the server, so its pid is the server's.)
  scripts/serve.sh >/root/serve.log 2>&1 &
  local pid=$!
  while kill -0 "$pid" 2>/dev/null && ! grep -q 'tarvenix: serving' /root/serve.log; do sleep 1; done
  grep 'tarvenix: serving' /root/serve.log || { tail -20 /root/serve.log; return 1; }
  kill -INT "$pid"
  wait "$pid"
}
step test scripts/test.sh
step serve serve
step bench bench/run.sh --duration 2 --pages index
printf '%s\n' "${report[@]}"
EOF
chmod 755 "$root/root/steps.sh"
chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  CMAKE_BUILD_PARALLEL_LEVEL=6 "${extra_ca[@]}" /root/steps.sh
