#!/usr/bin/env bash
# make package-windows: build/windows/corvantis-<version>-windows-x64.zip with the
# program, the WebView2 loader beside it, the licence files and a README for Windows
# users. The version is project()'s in CMakeLists.txt, passed in as VERSION; PROFILE
# is the build profile whose application identifier names the data folder.
set -euo pipefail
cd "$(dirname "$0")/../.."
: "${VERSION:?}" "${PROFILE:?}"
out=build/windows
third=$out/third-party
name=corvantis-$VERSION-windows-x64
stage=$out/package/$name
rm -rf "$out/package"
mkdir -p "$stage/licenses"

cp "$out/corvantis.exe" "$out/WebView2Loader.dll" "$stage/"
cp packaging/linux/copyright "$stage/COPYRIGHT.txt"
cp "$third/webview2/LICENSE.txt" "$stage/licenses/WebView2-loader.txt"
cp "$third/brotli/source/LICENSE" "$stage/licenses/Brotli.txt"
cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$stage/licenses/MinGW-w64-runtime.txt"
runtime=$(sed -nE 's/.*CORE_WEBVIEW_TARGET_PRODUCT_VERSION L"([0-9.]+)".*/\1/p' \
  "$third/webview2/include/WebView2EnvironmentOptions.h")
app_id=$(node -p "require('./$PROFILE').appId")
[ -n "$runtime" ] && [ -n "$app_id" ] || { echo "package-windows: runtime version or app id not found" >&2; exit 1; }
sed -e "s/@VERSION@/$VERSION/g" -e "s/@WEBVIEW2_RUNTIME@/$runtime/g" -e "s/@APP_ID@/$app_id/g" \
  packaging/windows/README.txt.in >"$stage/README.txt"
# Windows' Notepad of old reads CRLF only.
for f in "$stage/README.txt" "$stage/COPYRIGHT.txt" "$stage"/licenses/*.txt; do sed -i 's/\r*$/\r/' "$f"; done

# The same bytes for the same sources: fixed times, sorted names, no extra fields.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || stat -c %Y CMakeLists.txt)}
find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
zip_path=$(pwd)/$out/$name.zip
rm -f "$zip_path"
(cd "$out/package" && find "$name" -print | LC_ALL=C sort | TZ=UTC zip -q -X -D -@ "$zip_path")
unzip -tq "$zip_path" >/dev/null
echo "package-windows: $out/$name.zip"
unzip -l "$zip_path"
