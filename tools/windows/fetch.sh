#!/usr/bin/env bash
# What the Windows build takes from outside, into build/windows/third-party (never
# committed; each step runs once):
#  - the WebView2 SDK (headers and loader) restored from NuGet at the pinned version,
#    by a minimal restore project;
#  - Brotli's source from Debian's source package of the very version the Linux build
#    links;
#  - cpp-httplib's single header from Debian's source package, likewise;
#  - a case-only shim for WebView2.h, which includes "EventToken.h" where MinGW-w64
#    ships <eventtoken.h>.
# GoogleTest's source is Debian's googletest package (/usr/src/googletest).
set -euo pipefail
cd "$(dirname "$0")/../.."

WEBVIEW2_VERSION=1.0.2903.40
out=build/windows/third-party
mkdir -p "$out"
out=$(cd "$out" && pwd)

# WebView2 SDK.
sdk="$out/webview2"
if [ ! -f "$sdk/.version-$WEBVIEW2_VERSION" ]; then
  rm -rf "$sdk"
  mkdir -p "$sdk/restore"
  cat >"$sdk/restore/restore.csproj" <<CSPROJ
<Project Sdk="Microsoft.NET.Sdk">
  <PropertyGroup><TargetFramework>net10.0</TargetFramework></PropertyGroup>
  <ItemGroup><PackageReference Include="Microsoft.Web.WebView2" Version="$WEBVIEW2_VERSION" /></ItemGroup>
</Project>
CSPROJ
  echo "windows: restoring Microsoft.Web.WebView2 $WEBVIEW2_VERSION from NuGet"
  if ! dotnet restore "$sdk/restore/restore.csproj" --packages "$sdk/packages" --nologo -v quiet >"$sdk/restore.log" 2>&1; then
    cat "$sdk/restore.log" >&2
    echo "windows: the WebView2 SDK could not be restored (log above)" >&2
    exit 1
  fi
  pkg="$sdk/packages/microsoft.web.webview2/$WEBVIEW2_VERSION"
  ln -sfn "$pkg/build/native/include" "$sdk/include"
  ln -sfn "$pkg/build/native/x64" "$sdk/x64"
  ln -sfn "$pkg/LICENSE.txt" "$sdk/LICENSE.txt"
  touch "$sdk/.version-$WEBVIEW2_VERSION"
fi

# Debian's source package SOURCE, of the version the installed package BINARY was built
# from, unpacked into $out/NAME/source.
debian_source() {
  local source=$1 binary=$2 name=$3
  local version dir codename archive
  version=$(dpkg-query -W -f='${source:Version}' "$binary")
  dir="$out/$name"
  [ -f "$dir/.version-$version" ] && return 0
  rm -rf "$dir"
  mkdir -p "$dir/apt/lists/partial" "$dir/get"
  # The source index of the archive this machine installs its packages from, in lists
  # of the build's own: the machine's apt configuration stays as it is.
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  archive=$(apt-get indextargets --format '$(REPO_URI)' 'Identifier: Packages' "Codename: $codename" 'Component: main' |
    head -n 1)
  [ -n "$archive" ] || { echo "windows: no Debian archive for $codename in apt's lists (apt-get update)" >&2; exit 1; }
  echo "deb-src $archive $codename main" >"$dir/apt/sources.list"
  local apt_opts=(-o Dir::Etc::SourceList="$dir/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o Dir::State::Lists="$dir/apt/lists" -o Debug::NoLocking=1 -o APT::Sandbox::User=root -qq)
  echo "windows: fetching Debian's source of $source $version"
  apt-get "${apt_opts[@]}" update
  (cd "$dir/get" && apt-get "${apt_opts[@]}" source --download-only "$source=$version")
  dpkg-source --no-check -x "$dir/get/${source}_"*.dsc "$dir/source" >/dev/null
  rm -rf "$dir/apt" "$dir/get" "$dir"/*.tar.*
  touch "$dir/.version-$version"
}

# Brotli, compiled for Windows by CMake; cpp-httplib's single header, of which Debian
# installs only the declarations (its definitions are in Debian's shared library).
debian_source brotli libbrotli-dev brotli
debian_source cpp-httplib libcpp-httplib-dev httplib

# Headers that only need another name or place.
mkdir -p "$out/include"
printf '#include <eventtoken.h>\n' >"$out/include/EventToken.h"
ln -sfn "$out/httplib/source/httplib.h" "$out/include/httplib.h"
