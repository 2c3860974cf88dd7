#!/usr/bin/env bash
# Opens the desktop program of a build profile. When the profile's account service
# is on this machine (there is no hosted project), the local account service is
# started first; with --with-mirror the data mirror too (the offline demo). Whatever
# this script started is stopped when the window closes.
#   tools/run.sh CONFIG BINARY [--with-mirror]
set -euo pipefail
cd "$(dirname "$0")/.."
config=$1 bin=$2 with_mirror=${3:-}
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap cleanup EXIT

port_open() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
start() { # name script port
  local name=$1 script=$2 port=$3 log="build/$1.log"
  [ -f "$script" ] || return 0
  port_open "$port" && return 0
  node "$script" --port "$port" >"$log" 2>&1 &
  pids+=($!)
  for _ in $(seq 1 300); do grep -q 'listening on http' "$log" 2>/dev/null && return 0; sleep 0.1; done
  echo "run: $name did not start, see $log" >&2
  return 1
}

account_url=$(node -e 'console.log(JSON.parse(require("fs").readFileSync(process.argv[1],"utf8")).supabaseUrl)' "$config")
case "$account_url" in
  http://127.0.0.1:*|http://localhost:*) start account devstack/account/server.js "${account_url##*:}" ;;
esac
[ "$with_mirror" = "--with-mirror" ] && start mirror devstack/mirror/server.js "$(node devstack/ports.js mirror)"

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  # No display (a CI machine, a server): open the window on a virtual one, and say so,
  # since nothing appears on the screen.
  echo "run: there is no display (DISPLAY and WAYLAND_DISPLAY are empty), so $bin runs on a virtual" \
    "one (Xvfb) that nobody can see. Press Ctrl+C to stop it."
  exec_cmd=(xvfb-run -a -s "-screen 0 1920x1080x24" "$bin")
else
  exec_cmd=("$bin")
fi
"${exec_cmd[@]}"
