#!/usr/bin/env bash
# The program itself under Wine on a display of its own, without the WebView2 runtime
# (Wine has none): prints the inner size of its window, what it said, and its exit
# code. It is expected to open its window, ask the loader for the runtime, tell the
# user in a message box (answered here with Return) and end. "sizes:" lists the inner
# sizes of its windows (the main window and the message box).
#   xvfb-run … tools/windows/no-runtime.sh PROGRAM.exe
set -uo pipefail
program=$1
out=$(mktemp)
trap 'rm -f "$out"' EXIT
wine "$program" >"$out" 2>&1 &
pid=$!
windows=""
for _ in $(seq 1 60); do
  windows=$(xdotool search --name '^Corvantis$' 2>/dev/null | tr '\n' ' ')
  [ "$(echo "$windows" | wc -w)" -ge 2 ] && break
  sleep 0.5
done
sizes=""
for w in $windows; do
  sizes="$sizes $(xdotool getwindowgeometry "$w" 2>/dev/null | sed -n 's/.*Geometry: //p')"
done
for w in $windows; do xdotool key --window "$w" Return 2>/dev/null; done
for _ in $(seq 1 40); do kill -0 "$pid" 2>/dev/null || break; sleep 0.25; done
if kill -0 "$pid" 2>/dev/null; then
  wineserver -k
  echo "sizes:$sizes"
  echo "said: (still running)"
  echo "exit: none"
  exit 0
fi
wait "$pid"
code=$?
wineserver --wait
echo "sizes:$sizes"
echo "said: $(tr -d '\r' <"$out" | grep -v '^X' | tr '\n' ' ')"
echo "exit: $code"
