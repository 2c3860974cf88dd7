#!/usr/bin/env bash
# Runs the keyring tests against a private, headless Secret Service in one of three
# states: unlocked (a login keyring), locked (a daemon without an unlocked login
# collection) and nobus (no session bus at all).
#   keyring-env.sh MODE TEST_BINARY
set -euo pipefail
mode=$1 bin=$2
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/runtime"
export HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home/runtime
export CORVANTIS_KEYRING_MODE=$mode
unset DISPLAY WAYLAND_DISPLAY
case "$mode" in
  nobus)
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$home/runtime/no-bus"
    exec "$bin" --gtest_filter='Keyring.*'
    ;;
  unlocked)
    exec dbus-run-session -- bash -c 'echo -n test-password | gnome-keyring-daemon --unlock --components=secrets >/dev/null && exec "$0" --gtest_filter="Keyring.*"' "$bin"
    ;;
  locked)
    exec dbus-run-session -- bash -c 'gnome-keyring-daemon --start --components=secrets >/dev/null && exec "$0" --gtest_filter="Keyring.*"' "$bin"
    ;;
esac
echo "unknown mode $mode" >&2
exit 2
