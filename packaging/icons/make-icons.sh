#!/usr/bin/env bash
# Renders the program icon (corvantis.svg, our own drawing) into the PNG sizes of the
# Linux icon theme, the multi-size Windows icon, and the small favicon.ico that the
# front end embeds (only the sizes a tab and a window use). The results are committed; run
# this again only after changing the drawing (needs rsvg-convert and ImageMagick).
set -euo pipefail
cd "$(dirname "$0")"
for size in 256 128 64 48 32 16; do
  rsvg-convert -w $size -h $size corvantis.svg -o corvantis-$size.png
done
convert corvantis-256.png corvantis-128.png corvantis-64.png corvantis-48.png corvantis-32.png corvantis-16.png corvantis.ico
convert corvantis-48.png corvantis-32.png corvantis-16.png favicon.ico
