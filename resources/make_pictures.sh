#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws Talvo's pictures with ImageMagick. The results are committed; run
# this only to change a picture.
set -euo pipefail
cd "$(dirname "$0")/pictures"

# Icon: two banknotes and a stack of coins, drawn large and scaled down.
convert -size 256x256 xc:none \
  -stroke '#1d5e20' -strokewidth 6 -fill '#7cc47f' -draw "roundrectangle 20,40 200,150 12,12" \
  -fill '#9fd8a1' -draw "roundrectangle 44,70 224,180 12,12" \
  -fill none -stroke '#1d5e20' -strokewidth 5 -draw "circle 134,125 134,150" \
  -stroke '#8a6200' -strokewidth 6 -fill '#f2c230' \
  -draw "ellipse 160,222 62,20 0,360" -draw "ellipse 160,204 62,20 0,360" \
  -draw "ellipse 160,186 62,20 0,360" \
  -fill '#f7d65c' -draw "ellipse 70,214 44,15 0,360" -draw "ellipse 70,198 44,15 0,360" \
  talvo-256.png
for s in 128 64 48 32 16; do
  convert talvo-256.png -resize ${s}x${s} talvo-$s.png
done

# Splash: the program's name on a calm gradient, with a few coins.
convert -size 270x220 gradient:'#f4f8ff'-'#8fb3e6' \
  -stroke '#8a6200' -strokewidth 3 -fill '#f2c230' \
  -draw "ellipse 60,175 34,11 0,360" -draw "ellipse 60,163 34,11 0,360" \
  -draw "ellipse 60,151 34,11 0,360" -draw "ellipse 210,175 34,11 0,360" \
  -draw "ellipse 210,163 34,11 0,360" \
  -stroke none -fill '#17325c' -font DejaVu-Sans-Bold -pointsize 54 \
  -gravity north -annotate +0+40 'Talvo' \
  -fill '#17325c' -font DejaVu-Sans -pointsize 14 -annotate +0+112 'Rente og annuiteter' \
  -quality 92 splash.jpg

# Tool buttons.
convert -size 25x25 xc:none -stroke '#333' -fill white -draw "rectangle 7,2 17,10" \
  -fill '#9aa4ad' -draw "roundrectangle 2,9 22,18 2,2" -fill white -draw "rectangle 6,15 18,23" \
  -stroke '#777' -draw "line 8,18 16,18" -draw "line 8,20 16,20" print.png
convert -size 25x25 xc:none -stroke '#5a3b00' -strokewidth 1 -fill '#f0b429' \
  -draw "polygon 18,2 23,7 9,21 4,16" -fill '#f7d9a8' -draw "polygon 4,16 9,21 2,23" \
  -fill '#e88' -draw "polygon 18,2 23,7 21,9 16,4" heading.png
convert -size 27x27 xc:none -stroke '#333' -fill '#eef3fa' -draw "rectangle 2,2 16,20" \
  -fill white -draw "rectangle 10,7 24,25" -stroke '#8aa' \
  -draw "line 13,12 21,12" -draw "line 13,15 21,15" -draw "line 13,18 21,18" copy.png
convert -size 29x29 xc:none -stroke '#333' -fill '#b8c0c8' -draw "rectangle 5,6 23,8" \
  -draw "rectangle 11,3 17,6" -fill '#d5dbe0' -draw "polygon 7,9 21,9 19,26 9,26" \
  -draw "line 11,12 11,23" -draw "line 14,12 14,23" -draw "line 17,12 17,23" clear.png

# OK and cancel marks.
convert -size 20x20 xc:none -stroke '#138a1a' -strokewidth 3.5 -fill none \
  -draw "polyline 3,10 8,15 17,4" tick.png
convert -size 19x16 xc:none -stroke '#138a1a' -strokewidth 3 -fill none \
  -draw "polyline 3,8 7,12 16,3" tick-small.png
convert -size 20x20 xc:none -stroke '#c62020' -strokewidth 3.5 \
  -draw "line 4,4 16,16" -draw "line 16,4 4,16" cross.png
