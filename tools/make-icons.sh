#!/bin/bash
# Draws the device icons of the lists and trees into resources/ico/ (ImageMagick).
# Run from the repository root after changing a colour below.
set -euo pipefail
cd "$(dirname "$0")/.."
out=resources/ico
mkdir -p "$out"

# A box camera on a short stand: body, lens, stand. $1 body colour, $2 lens colour, $3 file.
draw_camera() {
    convert -size 32x32 xc:none \
        -fill "$1" -stroke '#303030' -strokewidth 1 -draw "roundrectangle 3,7 24,20 3,3" \
        -draw "polygon 24,10 30,7 30,20 24,17" \
        -fill "$2" -draw "circle 12,13 12,9" \
        -fill '#303030' -stroke none -draw "rectangle 12,20 15,26" -draw "rectangle 7,26 20,28" \
        \( +clone -resize 16x16 \) "$3"
}

draw_camera '#3CB371' '#E8F5E9' "$out/cam1.ico"
draw_camera '#A0A0A0' '#EEEEEE' "$out/cam2.ico"

# Three linked devices: the root of the device lists.
convert -size 32x32 xc:none -stroke '#303030' -strokewidth 2 \
    -draw "line 16,10 7,22" -draw "line 16,10 25,22" -draw "line 7,24 25,24" \
    -strokewidth 1 -fill '#4A90D9' \
    -draw "roundrectangle 10,3 22,13 2,2" -draw "roundrectangle 1,19 13,29 2,2" -draw "roundrectangle 19,19 31,29 2,2" \
    \( +clone -resize 16x16 \) "$out/group.ico"

# Section headers of the settings pages: a closed section points right, an open one down.
convert -size 16x16 xc:none -fill '#505050' -stroke none -draw "polygon 5,3 12,8 5,13" "$out/Collapse.png"
convert -size 16x16 xc:none -fill '#505050' -stroke none -draw "polygon 3,5 13,5 8,12" "$out/Expand.png"
