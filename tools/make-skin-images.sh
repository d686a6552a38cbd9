#!/bin/bash
# Draws the indicator and arrow images of the Black and Gray skins into resources/qss/<skin>/
# (ImageMagick). Run from the repository root after changing the colours below.
set -euo pipefail
cd "$(dirname "$0")/.."

draw_skin() {
    local dir=resources/qss/$1 border=$2 fill=$3 mark=$4
    mkdir -p "$dir"
    local box=(-size 13x13 xc:none -fill "$fill" -stroke "$border" -strokewidth 1 -draw "rectangle 0,0 12,12")
    convert "${box[@]}" "$dir/checkbox_unchecked.png"
    convert "${box[@]}" -stroke "$mark" -strokewidth 2 -fill none -draw "polyline 3,6 5,9 10,3" "$dir/checkbox_checked.png"
    convert "${box[@]}" -stroke none -fill "$mark" -draw "rectangle 3,3 9,9" "$dir/checkbox_partial.png"
    local ring=(-size 13x13 xc:none -fill "$fill" -stroke "$border" -strokewidth 1 -draw "circle 6,6 6,0")
    convert "${ring[@]}" "$dir/radio_unchecked.png"
    convert "${ring[@]}" -stroke none -fill "$mark" -draw "circle 6,6 6,3" "$dir/radio_checked.png"
    local arrow=(-size 9x9 xc:none -fill "$mark" -stroke none)
    convert "${arrow[@]}" -draw "polygon 1,3 7,3 4,6" "$dir/arrow_down.png"
    convert "${arrow[@]}" -draw "polygon 1,6 7,6 4,3" "$dir/arrow_up.png"
    convert "${arrow[@]}" -draw "polygon 6,1 6,7 3,4" "$dir/calendar_prevmonth.png"
    convert "${arrow[@]}" -draw "polygon 3,1 3,7 6,4" "$dir/calendar_nextmonth.png"
    convert "${arrow[@]}" -draw "polygon 3,1 3,7 6,4" "$dir/branch_close.png"
    convert "${arrow[@]}" -draw "polygon 1,3 7,3 4,6" "$dir/branch_open.png"
}

draw_skin black '#242424' '#444444' '#DCDCDC'
draw_skin gray '#A9A9A9' '#FFFFFF' '#000000'
