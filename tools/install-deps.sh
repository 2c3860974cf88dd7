#!/usr/bin/env bash
# Installs what building, running and testing Corvantis needs on Debian 12: the
# Debian packages (only those missing) and the npm packages from the lockfile.
#   --windows   also the cross build's and its tests' tools (make windows, make test-windows)
set -euo pipefail
cd "$(dirname "$0")/.."

windows=false
[ "${1:-}" = --windows ] && windows=true

PACKAGES=(
  build-essential cmake pkg-config ca-certificates
  libwebkit2gtk-4.1-dev libgtk-3-dev libbrotli-dev libcpp-httplib-dev libgtest-dev
  libsecret-1-dev libsecret-tools gnome-keyring dbus dbus-x11
  xvfb xauth x11-utils xdotool imagemagick webkit2gtk-driver libx11-dev
  dpkg-dev desktop-file-utils appstream lintian
  chromium fonts-noto-color-emoji
  postgresql
  clang-14 libclang-rt-14-dev clang-format-14
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
command -v node >/dev/null 2>&1 || missing+=(nodejs npm)
if $windows; then
  # MinGW-w64's C and C++ compilers (the POSIX thread flavour) and binutils, Wine for
  # the tests, zip for the package, GoogleTest's source; the .NET SDK that restores the
  # WebView2 SDK is the machine's own.
  for pkg in g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64 zip \
    googletest; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
fi

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  echo "install-deps: installing ${missing[*]}"
  $SUDO apt-get -o DPkg::Lock::Timeout=300 update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=300 install -y -qq --no-install-recommends "${missing[@]}"
fi

# npm packages exactly as the lockfile pins them, when missing or older than the lockfile.
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund
fi
