#!/usr/bin/env bash
# Installs what Corvantis needs on Debian 12: the Debian packages (only those
# missing), Node.js 20 or newer, and the npm packages from the lockfile.
#   tools/install-deps.sh [MODE]
# MODE is what the caller is about to do:
#   node     only make sure a Node.js >= 20 is on PATH (see below)
#   js       node, then the npm packages (the JavaScript checks)
#   run      what building and running the program need (make build, make run, make demo)
#   package  run, and what building the Debian package needs (make package)
#   test     everything, including the test tool chain (the default; make test, .ci/run)
#   windows  run, and the Windows cross build's and its tests' tools (make windows,
#            make test-windows, make package-windows); also spelt --windows
#
# Node.js: the build needs 20 or newer; Debian 12's nodejs is 18. A node on PATH that
# is new enough is kept. Otherwise the Node.js binary is fetched from the npm registry
# (the package node-linux-ARCH at the version pinned below, with whatever npm is at
# hand, Debian's included) into NODE_DIR, whose bin/ the Makefile puts first on PATH.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-test}
[ "$mode" = --windows ] && mode=windows

NODE_MIN_MAJOR=20
NODE_PACKAGE_VERSION=22.23.5
NODE_DIR=${CORVANTIS_NODE_DIR:-$PWD/.node}
export PATH="$NODE_DIR/bin:$PATH"

# Building and running: compiler, the toolkit and web view, Brotli, the HTTP server
# library, the keyring library, a virtual display for machines without one, the emoji
# font the pages use.
RUN_PACKAGES=(
  build-essential cmake pkg-config ca-certificates
  libwebkit2gtk-4.1-dev libgtk-3-dev libbrotli-dev libcpp-httplib-dev libsecret-1-dev
  xvfb xauth fonts-noto-color-emoji
)
PACKAGE_PACKAGES=(dpkg-dev)
# The tests: GoogleTest, the keyring and bus daemons, X tools and WebKitWebDriver for
# the desktop tests, the package checks, Chromium for the end-to-end tests, the
# PostgreSQL server, clang for the fuzz targets and clang-format.
TEST_PACKAGES=(
  libgtest-dev libsecret-tools gnome-keyring dbus dbus-x11
  x11-utils xdotool imagemagick webkit2gtk-driver libx11-dev
  desktop-file-utils appstream lintian
  chromium
  postgresql
  clang-14 libclang-rt-14-dev clang-format-14
)
# The Windows cross build: MinGW-w64's C and C++ compilers (the POSIX thread flavour)
# and binutils, Debian's source tools (Brotli's and cpp-httplib's sources) and
# GoogleTest's source, Wine and xdotool for the tests (the virtual display is the run
# set's Xvfb), zip for the package. The .NET SDK that
# restores the WebView2 SDK from NuGet is the machine's own.
WINDOWS_PACKAGES=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  dpkg-dev googletest wine wine64 xdotool zip
)

case "$mode" in
  node | js) packages=() ;;
  run) packages=("${RUN_PACKAGES[@]}") ;;
  package) packages=("${RUN_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}") ;;
  test) packages=("${RUN_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}" "${TEST_PACKAGES[@]}") ;;
  windows) packages=("${RUN_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}") ;;
  *)
    echo "install-deps: unknown mode '$mode' (node, js, run, package, test or windows)" >&2
    exit 2
    ;;
esac

# The major version of the node on PATH, 0 when there is none or it cannot say.
node_major() {
  local version
  version=$(node --version 2>/dev/null) || { echo 0; return; }
  version=${version#v}
  [[ "${version%%.*}" =~ ^[0-9]+$ ]] && echo "${version%%.*}" || echo 0
}

apt_install() {
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null 2>&1 || {
      echo "install-deps: missing Debian packages $*; run as root: apt-get install $*" >&2
      exit 1
    }
    sudo="sudo"
  fi
  echo "install-deps: installing $*"
  $sudo apt-get -o DPkg::Lock::Timeout=300 update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=300 install -y -qq --no-install-recommends "$@"
}

missing=()
for pkg in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
# Debian's npm (and its node) fetch a newer node when the one on PATH is too old.
if [ "$(node_major)" -lt "$NODE_MIN_MAJOR" ] && ! command -v npm >/dev/null 2>&1; then missing+=(nodejs npm); fi
if [ ${#missing[@]} -gt 0 ]; then apt_install "${missing[@]}"; fi

if [ "$(node_major)" -lt "$NODE_MIN_MAJOR" ]; then
  case "$(uname -m)" in
    x86_64) arch=x64 ;;
    aarch64) arch=arm64 ;;
    *)
      echo "install-deps: Node.js >= $NODE_MIN_MAJOR is needed; install one for $(uname -m) and put it on PATH" >&2
      exit 1
      ;;
  esac
  old=$(node --version 2>/dev/null || echo none)
  echo "install-deps: node on PATH is $old, the build needs >= $NODE_MIN_MAJOR:" \
    "fetching node-linux-$arch@$NODE_PACKAGE_VERSION from the npm registry into $NODE_DIR"
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  npm pack --silent --pack-destination "$work" "node-linux-$arch@$NODE_PACKAGE_VERSION" >/dev/null
  mkdir -p "$work/unpacked"
  tar -xzf "$work"/node-linux-"$arch"-*.tgz -C "$work/unpacked"
  rm -rf "$NODE_DIR"
  mkdir -p "$NODE_DIR/bin"
  mv "$work/unpacked/package" "$NODE_DIR/node-linux-$arch"
  ln -s "../node-linux-$arch/bin/node" "$NODE_DIR/bin/node"
  hash -r
  if [ "$(node_major)" -lt "$NODE_MIN_MAJOR" ]; then
    echo "install-deps: $NODE_DIR/bin/node does not run as Node.js >= $NODE_MIN_MAJOR" >&2
    exit 1
  fi
fi
[ "$mode" = node ] && echo "install-deps: node $(node --version) at $(command -v node)"
[ "$mode" = node ] && exit 0

# npm packages exactly as the lockfile pins them, when missing or older than the lockfile.
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund
fi
