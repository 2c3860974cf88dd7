#!/usr/bin/env bash
# make test-windows: the toolkit-free C++ tests and the Win32 window as a Windows
# console program under Wine (on a virtual display), in a Wine prefix of the build's
# own, and one closing line "N passed, N failed".
# Then the program itself as far as it runs without the WebView2 runtime: its command
# line (--version, a refused option), and a start on a display of its own, which opens
# the window, asks the loader for the runtime and says it is missing.
#   tools/windows/test.sh TEST_PROGRAM.exe [GoogleTest options]
set -euo pipefail
cd "$(dirname "$0")/../.."
program=$1
shift
export WINEPREFIX=$PWD/build/windows/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "windows: making the Wine prefix"
  wineboot --init >/dev/null 2>&1
  wineserver --wait
fi
log=build/windows/test.log
status=0
# The window test opens a real window: Wine gets a virtual display of its own.
# (Wine's own helper processes end before the display does.)
xvfb-run -a -s "-screen 0 1920x1200x24" sh -c 'wine "$@"; code=$?; wineserver --wait; exit $code' _ \
  "$program" --gtest_color=no "$@" 2>&1 | tr -d '\r' | tee "$log" || status=$?
wineserver --wait || true
passed=$(sed -nE 's/^\[  PASSED  \] ([0-9]+) tests?\..*/\1/p' "$log" | tail -n 1)
failed=$(sed -nE 's/^\[  FAILED  \] ([0-9]+) tests?, listed below:.*/\1/p' "$log" | tail -n 1)
skipped=$(sed -nE 's/^\[  SKIPPED \] ([0-9]+) tests?, listed below:.*/\1/p' "$log" | tail -n 1)
if [ -z "$passed" ] && [ -z "$failed" ]; then
  echo "windows: the tests did not run to their end (exit $status)"
  exit 1
fi

program_dir=$(dirname "$program")
version=$(sed -nE 's/^project.corvantis VERSION ([0-9.]+).*/\1/p' CMakeLists.txt)
check() {
  local what=$1 want_code=$2 want_text=$3
  shift 3
  local text code=0
  text=$(wine "$program_dir/corvantis.exe" "$@" 2>&1 | tr -d '\r') || code=$?
  if [ "$code" -eq "$want_code" ] && [[ "$text" == *"$want_text"* ]]; then
    echo "[       OK ] corvantis.exe: $what"
    passed=$((${passed:-0} + 1))
  else
    echo "[  FAILED  ] corvantis.exe: $what: exit $code, said: $text"
    failed=$((${failed:-0} + 1))
  fi
}
check "--version names product and version" 0 "Corvantis $version" --version
check "an unknown option is refused with exit 2" 2 "unknown option '--root=/'" --root=/

start=$(xvfb-run -a -s "-screen 0 1920x1200x24" tools/windows/no-runtime.sh "$program_dir/corvantis.exe" 2>/dev/null)
if [[ "$start" == *"sizes: 1280x900"* && "$start" == *"said: error while running Corvantis: the Microsoft Edge WebView2 runtime is not installed"* &&
  "$start" == *"exit: 1"* ]]; then
  echo "[       OK ] corvantis.exe: without the runtime its 1280x900 window opens, the loader is asked, the user told, exit 1"
  passed=$((${passed:-0} + 1))
else
  echo "[  FAILED  ] corvantis.exe: a start without the runtime: ${start//$'\n'/; }"
  failed=$((${failed:-0} + 1))
fi
echo "windows: ${passed:-0} passed, ${failed:-0} failed, ${skipped:-0} skipped"
[ "$status" -eq 0 ] && [ "${failed:-0}" -eq 0 ]
