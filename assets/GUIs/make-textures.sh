#!/usr/bin/env bash
# Draws the wooden plank that the menu buttons are made of (wood.png, 320 x 80, drawn
# cut in nine with 22-pixel margins so corners stay sharp on any button size). Run it
# from anywhere; it needs ImageMagick. The result is committed, so the game never runs it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Grain: a few random columns stretched into long streaks, waved a little, then coloured
# from dark to light oak.
convert -size 8x60 xc: -seed 3 +noise Random -colorspace gray -filter Gaussian -resize 320x86\! -blur 0x1 \
    -wave 3x220 -crop 320x80+0+3 +repage -resize 320x80\! -auto-level "$work/grain.png"
convert -size 1x256 gradient:'#6B3F1D'-'#B58048' "$work/lut.png"
convert "$work/grain.png" "$work/lut.png" -clut "$work/wood.png"

# Rounded plank with a dark rim and a light bevel along the top edge.
convert "$work/wood.png" \
    \( -size 320x80 xc:none -fill white -draw "roundrectangle 0,0 319,79 18,18" \) -compose CopyOpacity -composite \
    \( -size 320x80 xc:none -fill none -stroke '#3E2410' -strokewidth 5 -draw "roundrectangle 2,2 317,77 16,16" \) \
    -compose Over -composite \
    \( -size 320x80 xc:none -fill none -stroke '#F0C99080' -strokewidth 2 -draw "line 18,8 302,8" \) \
    -compose Over -composite \
    \( -size 320x80 xc:none -fill none -stroke '#00000040' -strokewidth 2 -draw "line 18,71 302,71" \) \
    -compose Over -composite \
    -define png:compression-level=9 wood.png
