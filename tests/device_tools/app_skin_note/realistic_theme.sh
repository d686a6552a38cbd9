#!/usr/bin/env bash
# realistic_theme.sh FOLDER: writes FOLDER/theme.css, a theme as users write them (about 1,300
# lines: about 180 rules over the program's widget classes with sub-controls and :hover, gradients,
# one @import, 20 images, most named by absolute path and some by a path relative to FOLDER, the working
# folder it is applied from), with the images it names and the eight colour keys.
set -euo pipefail
. "$(dirname "$0")/skin_colours.sh"
folder=$1
mkdir -p "$folder/images"
png='iVBORw0KGgoAAAANSUhEUgAAABAAAAAQCAYAAAAf8/9hAAAAGUlEQVR42mPQqDjxnxLMMGrAqAGjBgwXAwAasGcf85X4vQAAAABJRU5ErkJggg=='
for i in $(seq 1 20); do
    printf '%s' "$png" | base64 -d >"$folder/images/icon$i.png"
done
image=0
# next_image: `url` set to the next image's url, by absolute path, every sixth one relative.
next_image()
{
    image=$((image % 20 + 1))
    if [ $((image % 6)) -eq 0 ]; then
        url="url(images/icon$image.png)"
    else
        url="url($folder/images/icon$image.png)"
    fi
}

classes=(QWidget QFrame QLabel QPushButton QToolButton QLineEdit QTextEdit QPlainTextEdit QComboBox
    QSpinBox QDoubleSpinBox QDateTimeEdit QTimeEdit QCheckBox QRadioButton QGroupBox QTabWidget
    QTabBar QTableWidget QTableView QTreeWidget QTreeView QListWidget QListView QHeaderView QScrollArea
    QScrollBar QSlider QProgressBar QMenu QMenuBar QToolTip QStackedWidget QSplitter QDialog)
# Sub-controls and states taken in turn.
subs=('' '::item' '::section' '::handle' '::groove' '::chunk' '::tab' '::pane' '::drop-down'
    '::down-arrow' '::up-button' '::down-button' '::indicator' '::title' '::add-line' '::sub-line')
states=('' ':hover' ':pressed' ':checked' ':disabled' ':focus' ':selected' ':!enabled')

{
    printf '@import url("%s/base.css");\n\n' "$folder"
    printf '/* A theme of %d rules */\n\n' 180
    for i in $(seq 0 179); do
        class=${classes[$((i % ${#classes[@]}))]}
        sub=${subs[$((i / ${#classes[@]} % ${#subs[@]}))]}
        state=${states[$((i % ${#states[@]}))]}
        printf '%s%s%s' "$class" "$sub" "$state"
        [ $((i % 5)) -ne 0 ] || printf ',\n%s#panel%d > QLabel' "$class" "$i"
        printf ' {\n'
        printf '    color: #%02X%02X%02X;\n' $((i * 7 % 256)) $((i * 13 % 256)) $((i * 29 % 256))
        printf '    background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #%02X4060, stop: 1 #20%02X40);\n' \
            $((i % 256)) $((i * 3 % 256))
        printf '    border: %dpx solid #5A5A5A;\n' $((i % 3))
        [ $((i % 4)) -ne 1 ] || printf '    border-radius: %dpx;\n' $((i % 6))
        [ $((i % 2)) -eq 0 ] || printf '    padding: %dpx %dpx;\n' $((i % 4)) $((i % 7))
        if [ $((i % 9)) -eq 4 ]; then
            next_image
            printf '    image: %s;\n' "$url"
        fi
        printf '}\n\n'
    done
    # Images on the sub-controls that carry them.
    for control in 'QComboBox::down-arrow' 'QSpinBox::up-arrow' 'QSpinBox::down-arrow' 'QCheckBox::indicator:checked' \
        'QRadioButton::indicator:checked' 'QTreeView::branch:open' 'QTreeView::branch:closed' 'QMenu::right-arrow' \
        'QScrollBar::up-arrow' 'QScrollBar::down-arrow' 'QTabBar::close-button' 'QToolButton::menu-indicator'; do
        next_image
        printf '%s {\n    image: %s;\n    width: 12px;\n    height: 12px;\n}\n\n' "$control" "$url"
    done
    skin_colour_keys "#3C3C3C"
} >"$folder/theme.css"
printf 'QWidget { font-size: 13px; }\n' >"$folder/base.css"
