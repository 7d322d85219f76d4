#!/usr/bin/env bash
# Draws the pictures of the options dialog with ImageMagick. The PNG files are kept in the
# repository; run this again after changing a drawing.
set -euo pipefail
cd "$(dirname "$0")"
font=DejaVu-Sans-Bold
c=(convert -size)

# Page list, 32 by 32: a clock (Horalog), a heart (Health Alarm), a list (Task List), an "i".
"${c[@]}" 32x32 xc:none -stroke '#005f5f' -strokewidth 2 -fill '#f4f0d0' -draw 'circle 16,16 16,2' \
  -stroke '#800000' -strokewidth 2 -draw 'line 16,16 16,7' -draw 'line 16,16 23,19' page-horalog.png
"${c[@]}" 32x32 xc:none -stroke '#8a1010' -strokewidth 1.5 -fill '#e03030' \
  -draw 'path "M16,28 L4,15 C0,9 5,3 10,4 C13,5 15,7 16,10 C17,7 19,5 22,4 C27,3 32,9 28,15 Z"' \
  -stroke white -strokewidth 2 -fill none -draw 'polyline 7,16 12,16 14,11 17,21 19,16 25,16' \
  page-health.png
"${c[@]}" 32x32 xc:none -stroke '#404040' -strokewidth 1 -fill white -draw 'rectangle 5,3 27,29' \
  -fill '#3a8fd8' -stroke none -draw 'rectangle 8,7 11,10' -draw 'rectangle 8,14 11,17' \
  -draw 'rectangle 8,21 11,24' -fill '#606060' -draw 'rectangle 13,8 24,9' \
  -draw 'rectangle 13,15 24,16' -draw 'rectangle 13,22 24,23' page-tasks.png
"${c[@]}" 32x32 xc:none -stroke '#10307a' -strokewidth 1.5 -fill '#3a6fd8' -draw 'circle 16,16 16,2' \
  -fill white -stroke none -draw 'circle 16,9 16,7' -draw 'rectangle 14,13 18,25' page-about.png

# Logo, 197 by 40.
"${c[@]}" 197x40 xc:none -fill '#00005a' -draw 'roundrectangle 0,0 196,39 8,8' \
  -stroke white -strokewidth 2 -fill '#f4f0d0' -draw 'circle 20,20 20,6' \
  -stroke '#800000' -draw 'line 20,20 20,10' -draw 'line 20,20 27,23' -stroke none \
  -fill white -font "$font" -pointsize 22 -annotate +42+28 'Horalog' \
  -fill '#9fd0ff' -pointsize 13 -annotate +148+28 '2.0' logo.png

# Small pictures, 16 by 16: mail, globe, a program without an icon of its own.
"${c[@]}" 16x16 xc:none -stroke '#404040' -fill '#fffbe0' -draw 'rectangle 1,3 14,12' \
  -fill none -draw 'polyline 1,3 8,9 14,3' mail.png
"${c[@]}" 16x16 xc:none -stroke '#10307a' -fill '#60a0e8' -draw 'circle 8,8 8,1' -fill none \
  -draw 'ellipse 8,8 3,7 0,360' -draw 'line 1,8 15,8' globe.png
"${c[@]}" 16x16 xc:none -stroke '#404040' -fill white -draw 'rectangle 1,2 14,13' \
  -fill '#00005a' -draw 'rectangle 1,2 14,4' program.png
# The language pack's logo, 24 by 24: a speech bubble with an "L".
"${c[@]}" 24x24 xc:none -stroke '#006060' -strokewidth 1.5 -fill '#40b0b0' \
  -draw 'roundrectangle 1,1 22,17 4,4' -draw 'polygon 6,17 6,23 12,17' -stroke none -fill white \
  -font "$font" -pointsize 13 -annotate +8+14 'L' lexor.png
