#!/usr/bin/env bash
# make install / make uninstall: the desktop program and its desktop integration under
# $DESTDIR$PREFIX. Uninstall removes exactly the files of the list below, nothing else
# (the folders stay: they are shared with other programs).
#
#   tools/install.sh install|uninstall
#
# From the environment (the Makefile sets them): PREFIX, DESTDIR, BINDIR (the program's
# folder below PREFIX: bin, or games for the Debian package), PROGRAM (the built
# program), VERSION, HOMEPAGE, SCREENSHOTS_URL. corvantis-serve and the stand-ins are
# development tools and are never installed.
set -euo pipefail
cd "$(dirname "$0")/.."

action=${1:?usage: tools/install.sh install|uninstall}
PREFIX=${PREFIX:-/usr/local}
DESTDIR=${DESTDIR:-}
BINDIR=${BINDIR:-bin}
ID=app.corvantis.windows
ICON_SIZES=(16 32 48 64 128 256)
SCREENSHOTS=(dex-grid form-detail meta-ranking matchups)
target="$DESTDIR$PREFIX"

# Every file install writes, relative to PREFIX, with its mode.
manifest() {
  echo "755 $BINDIR/corvantis"
  echo "644 share/applications/$ID.desktop"
  for size in "${ICON_SIZES[@]}"; do echo "644 share/icons/hicolor/${size}x${size}/apps/$ID.png"; done
  echo "644 share/icons/hicolor/scalable/apps/$ID.svg"
  echo "644 share/metainfo/$ID.metainfo.xml"
  echo "644 share/man/man6/corvantis.6.gz"
}

# The day of the source: SOURCE_DATE_EPOCH when set (reproducible builds), else the
# last commit's, so that the same source always gives the same files.
release_date() {
  local epoch=${SOURCE_DATE_EPOCH:-}
  [ -n "$epoch" ] || epoch=$(git log -1 --format=%ct 2>/dev/null || true)
  [ -n "$epoch" ] || epoch=$(stat -c %Y CMakeLists.txt)
  date -u -d "@$epoch" +%Y-%m-%d
}

screenshot_caption() {
  case $1 in
    dex-grid) echo "The Pokédex with search and filters|Der Pokédex mit Suche und Filtern" ;;
    form-detail) echo "A Pokémon's forms, types and stats|Formen, Typen und Werte eines Pokémon" ;;
    meta-ranking) echo "The live meta ranking|Die Live-Meta-Rangliste" ;;
    matchups) echo "A team against the meta's top twelve, every move both ways|Ein Team gegen die Top 12 der Meta, jede Attacke in beide Richtungen" ;;
  esac
}

# The screenshots of docs/screenshots/ that exist, the first as the default one.
screenshots_xml() {
  local name first=1 en de
  local -a present=()
  for name in "${SCREENSHOTS[@]}"; do [ -f "docs/screenshots/$name.png" ] && present+=("$name"); done
  [ ${#present[@]} -gt 0 ] || return 0
  echo "  <screenshots>"
  for name in "${present[@]}"; do
    IFS='|' read -r en de < <(screenshot_caption "$name")
    if [ $first -eq 1 ]; then echo '    <screenshot type="default">'; first=0; else echo '    <screenshot>'; fi
    echo "      <caption>$en</caption>"
    echo "      <caption xml:lang=\"de\">$de</caption>"
    echo "      <image>${SCREENSHOTS_URL:?}/$name.png</image>"
    echo "    </screenshot>"
  done
  echo "  </screenshots>"
}

# Writes the content of one manifest entry to standard output.
content() {
  case $1 in
    "$BINDIR/corvantis") cat "${PROGRAM:?}" ;;
    share/applications/*) sed -e '/^# Template:/d' -e "s|@BINDIR@|$PREFIX/$BINDIR|g" "packaging/linux/$ID.desktop.in" ;;
    share/icons/hicolor/scalable/apps/*) cat packaging/icons/corvantis.svg ;;
    share/icons/hicolor/*) local size=${1#share/icons/hicolor/}; cat "packaging/icons/corvantis-${size%%x*}.png" ;;
    share/metainfo/*)
      local date
      date=$(release_date)
      SHOTS=$(screenshots_xml) awk '$0 == "@SCREENSHOTS@" { if (ENVIRON["SHOTS"] != "") print ENVIRON["SHOTS"]; next } { print }' \
        "packaging/linux/$ID.metainfo.xml.in" |
        sed -e "s|@VERSION@|${VERSION:?}|g" -e "s|@DATE@|$date|g" -e "s|@HOMEPAGE@|${HOMEPAGE:?}|g" ;;
    share/man/man6/corvantis.6.gz)
      sed -e "s|@VERSION@|${VERSION:?}|g" -e "s|@DATE@|$(release_date)|g" packaging/linux/corvantis.6.in | gzip -9n ;;
    *) echo "install: no content for $1" >&2; return 1 ;;
  esac
}

# An icon cache that already exists there is brought up to date; none is created.
refresh_icon_cache() {
  local theme="$PREFIX/share/icons/hicolor"
  if [ -z "$DESTDIR" ] && [ -f "$theme/icon-theme.cache" ] && command -v gtk-update-icon-cache >/dev/null; then
    gtk-update-icon-cache -q -f "$theme" || true
  fi
}

case $action in
  install)
    [ -x "${PROGRAM:?}" ] || { echo "install: $PROGRAM is not built" >&2; exit 1; }
    staged=$(mktemp)
    trap 'rm -f "$staged"' EXIT
    while read -r mode file; do
      content "$file" >"$staged"
      install -D -m "$mode" "$staged" "$target/$file"
      echo "  $target/$file"
    done < <(manifest)
    refresh_icon_cache ;;
  uninstall)
    while read -r _ file; do
      if [ -e "$target/$file" ] || [ -L "$target/$file" ]; then
        rm -f "$target/$file"
        echo "  removed $target/$file"
      fi
    done < <(manifest)
    refresh_icon_cache ;;
  *)
    echo "usage: tools/install.sh install|uninstall" >&2
    exit 2 ;;
esac
