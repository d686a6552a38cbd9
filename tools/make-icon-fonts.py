#!/usr/bin/python3
# Builds resources/fonts/iconfont.ttf and resources/fonts/pe-icon-set-weather.ttf from Debian's
# Material Design Icons font with FontForge (packages python3-fontforge and
# fonts-materialdesignicons-webfont). The fonts are checked in, so the build does not need this;
# run it from anywhere after changing the table below: /usr/bin/python3 tools/make-icon-fonts.py
import os
import sys

import fontforge

SOURCE = "/usr/share/fonts/truetype/materialdesignicons-webfont/materialdesignicons-webfont.ttf"
SOURCE_NOTICE = ("Glyphs from Material Design Icons, (c) 2014 Austin Andrews, (c) 2014 Google; "
                 "font under the SIL Open Font License 1.1, icons under CC BY 4.0.")
OFL_URL = "https://openfontlicense.org"

# Code point -> source glyph name. The video widget's tool bar draws these.
ICONFONT = {
    0xE68D: "video",        # record: a video camera
    0xE672: "camera-iris",  # snapshot: a shutter
    0xE674: "volume-high",  # sound: a speaker
    0xEA36: "bell",         # alarm
    0xE74C: "close",        # close: a cross
}
# Nothing draws from the weather font; one glyph gives it a family to load.
WEATHER = {
    0xE900: "weather-partlycloudy",
}


def build(source, family, glyphs, path):
    font = fontforge.font()
    font.encoding = "UnicodeFull"
    font.em = source.em
    font.ascent = source.ascent
    font.descent = source.descent
    font.familyname = family
    font.fontname = family
    font.fullname = family
    font.weight = "Regular"
    font.version = "1.0"
    font.copyright = SOURCE_NOTICE
    font.appendSFNTName("English (US)", "License", "SIL Open Font License 1.1 (icons: CC BY 4.0)")
    font.appendSFNTName("English (US)", "License URL", OFL_URL)
    for code, name in sorted(glyphs.items()):
        source.selection.select(name)
        source.copy()
        font.selection.select(code)
        font.paste()
        glyph = font[code]
        glyph.glyphname = "uni%04X" % code
        glyph.width = source[name].width
    font.generate(path)
    font.close()


def main():
    # Fixed dates inside the files, so that running it again changes nothing.
    os.environ.setdefault("SOURCE_DATE_EPOCH", "1767225600")
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "fonts")
    source = fontforge.open(SOURCE)
    build(source, "iconfont", ICONFONT, os.path.join(out, "iconfont.ttf"))
    build(source, "pe-icon-set-weather", WEATHER, os.path.join(out, "pe-icon-set-weather.ttf"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
