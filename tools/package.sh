#!/usr/bin/env bash
# make package: the Debian package corvantis_<version>_<arch>.deb from the root that
# `make install` staged (PACKAGE_ROOT, prefix /usr), plus what Debian's policy asks of
# every package (copyright, changelog, control with the libraries' Depends from
# dpkg-shlibdeps, md5sums). It has no maintainer scripts: the icon cache and the
# desktop database are refreshed by the triggers of hicolor-icon-theme's and
# desktop-file-utils' packages.
#
# From the environment (the Makefile sets them): PACKAGE_ROOT (…/debian/corvantis),
# PACKAGE_DIR (where the .deb goes), VERSION, MAINTAINER, HOMEPAGE.
set -euo pipefail
cd "$(dirname "$0")/.."

: "${PACKAGE_ROOT:?}" "${PACKAGE_DIR:?}" "${VERSION:?}" "${MAINTAINER:?}" "${HOMEPAGE:?}"
arch=$(dpkg --print-architecture)
root=$(cd "$PACKAGE_ROOT" && pwd)
work=$(dirname "$(dirname "$root")")
deb="$(cd "$PACKAGE_DIR" && pwd)/corvantis_${VERSION}_${arch}.deb"
# The changelog's time and every file's in the archive: the source's, as the
# metainfo's release date.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || stat -c %Y CMakeLists.txt)}
umask 022

# Stripped when linked; the notes and comments go as well, as dh_strip does.
strip --remove-section=.comment --remove-section=.note "$root/usr/games/corvantis"

doc="$root/usr/share/doc/corvantis"
install -D -m 644 packaging/linux/copyright "$doc/copyright"
# A native package's changelog, in Debian's format.
{
  echo "corvantis ($VERSION) unstable; urgency=medium"
  echo
  echo "  * Release $VERSION."
  echo
  echo " -- $MAINTAINER  $(date -u -R -d "@$SOURCE_DATE_EPOCH")"
} | gzip -9n >"$doc/changelog.gz"
chmod 644 "$doc/changelog.gz"

# dpkg-shlibdeps reads the libraries' shlibs and symbols files; it wants a
# debian/control beside the package's root (whose DEBIAN folder marks it as one).
mkdir -p "$root/DEBIAN"
printf "Source: corvantis\n\nPackage: corvantis\nArchitecture: any\n" >"$work/debian/control"
depends=$(cd "$work" && dpkg-shlibdeps -O -e debian/corvantis/usr/games/corvantis 2>"$work/shlibdeps.log" | sed -n 's/^shlibs:Depends=//p') ||
  { cat "$work/shlibdeps.log" >&2; exit 1; }
[ -n "$depends" ] || { echo "package: dpkg-shlibdeps found no libraries" >&2; cat "$work/shlibdeps.log" >&2; exit 1; }

cat >"$root/DEBIAN/control" <<EOF
Package: corvantis
Version: $VERSION
Architecture: $arch
Maintainer: $MAINTAINER
Installed-Size: $(du -k -s --apparent-size "$root/usr" | cut -f1)
Depends: $depends
Section: games
Priority: optional
Homepage: $HOMEPAGE
Description: companion for Pokémon Champions players
 An unofficial desktop companion for Pokémon Champions, in German and English:
 a Pokédex with search and filters, a level-50 damage calculator with the
 game's Stat Points, a six-slot team builder with team files, share links and
 account sync, a randomizer and a live meta page. Game data comes from public
 web services while the program runs.
EOF
(cd "$root" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum) >"$root/DEBIAN/md5sums"
chmod 644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"
find "$root" -type d -exec chmod 755 {} +

dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
echo "$deb"
