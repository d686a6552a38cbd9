#pragma once

#include "device_tools/skin/imagefilesize.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The program's look: one application style sheet and a palette. Skins 0 Default, 1 Black and 2 Gray
// are built in; 3 Custom is the user's "custom.css" in the per-user folder. A sheet carries its eight
// colours as "Key:#RRGGBB" texts (in comments at its end), which other pages read from here.
class SkinLoader
{
public:
    enum Skin { Default = 0, Black = 1, Gray = 2, Custom = 3 };

    static QString styleSheet; // the current sheet text
    static QString textColor;
    static QString panelColor;
    static QString borderColor;
    static QString normalColorStart;
    static QString normalColorEnd;
    static QString darkColorStart;
    static QString darkColorEnd;
    static QString highColor;

    // Applies a skin by number; a Custom file that isCustomSheet refuses falls back to Default and
    // stores 0. Returns why a Custom file was refused (see refusalOf), empty when it was not.
    static QString apply(int skin);
    // Takes each colour found in the sheet; missing keys keep their values.
    static void readColors(const QString &sheet);
    static bool hasAllColors(const QString &text);
    // The most a custom sheet may ask of Qt (see SheetCost). At each restyle Qt tries every selector
    // on every widget, walking its compound selectors up the widget tree, and builds each widget's
    // look from the declarations of every selector that matches it; each hex escape costs a pass
    // over the whole text. The bounds leave room for a hand-written sheet four times the largest
    // built-in one; tests/perf/skin_bench.sh times the costliest sheets at them.
    static const int kMaxSheetRules = 600; // selectors
    static const int kMaxSheetCompounds = 1200;
    static const int kMaxSheetDeclarations = 1500; // once per selector of their rule
    static const int kMaxSheetDeclarationChars = 80000; // names and values, once per selector of the rule
    static const int kMaxSheetHexEscapes = 100;
    // Tokens, spaces aside: a text past it is not parsed (its parse alone would cost Qt over 64 MB).
    static const int kMaxSheetTokens = 65536;
    // No window larger than a screen: a length in pixels (a size, border, margin, padding, spacing,
    // icon size, a number handed to a widget property), and a font's size, of which a line of text
    // is many times wider.
    static constexpr double kMaxSheetLength = 8192;
    static constexpr double kMaxSheetFontSize = 256;
    static const int kMaxSheetImages = 512; // image names
    static const qint64 kMaxSheetImageBytes = 32 * 1024 * 1024; // the image files they find, on disk
    // The sheet's rules, a rule with several selectors counted once per selector.
    static int ruleCount(const QString &sheet);
    // Whether a sheet stays within the bounds above as Qt's own parser reads it, is no name of a
    // file for Qt to read instead, every image file it names is an image whose size is read from a
    // bounded part of it (an SVG's text within maxSvgBytes), the files' decoded sizes together
    // within Qt's pixmap cache (an image past it is decoded again wherever it is drawn), and it hands
    // widget properties no document: no style sheet, HTML, Markdown or source, no rich text.
    static bool withinCost(const QString &sheet, qint64 maxSvgBytes = ImageFileSize::kMaxSvgBytes);
    // Why withinCost refuses a sheet, in a few words naming the kind (never the sheet's text); empty
    // when it does not.
    static QString costRefusal(const QString &sheet, qint64 maxSvgBytes = ImageFileSize::kMaxSvgBytes);
    // A text the Custom skin takes: all colours and within the bounds above.
    static bool isCustomSheet(const QString &text);
    // Why isCustomSheet refuses a text, as costRefusal says it; empty when it does not.
    static QString refusalOf(const QString &text);
    // A non-empty sheet becomes the current one and is applied with the panel colour's palette.
    static void setSheet(const QString &sheet);
    // Applies the current sheet unless it is the one applied last.
    static void applySheet(bool standardPalette);
    // Whether the sheet applied last is a custom one: the Custom skin's, or one set by setSheet.
    static bool customApplied();
    // How many sheets have been applied: a window judged at one sheet is judged again at the next.
    static int appliedCount();

    // The look applied: taken before a custom sheet is tried and restored when it is set aside.
    struct Look
    {
        QString sheet;
        QStringList colors;
        bool standardPalette = false;
        bool custom = false;
    };
    static Look look();
    static void restore(const Look &look);

    // The eight colour keys ("TextColor:" ...) in their fixed order.
    static const QStringList &colorKeys();
    // The colour value of a key's index in colorKeys().
    static QString &colorAt(int index);
    // The sheet file of a skin number (unknown numbers: the Default sheet).
    static QString sheetPath(int skin);
    // "<per-user folder>/custom.css".
    static QString customFilePath();
    // The largest sheet file read: a larger one is refused before it is read.
    static const qint64 kMaxSheetBytes = 1024 * 1024;
    // A sheet file's bytes; false when it is no regular file (a FIFO or a device is never waited
    // on), cannot be read or is over kMaxSheetBytes.
    static bool readSheetFile(const QString &path, QByteArray *bytes);
    // A sheet file's text, empty when it cannot be read or is too large.
    static QString readText(const QString &path);
    // A sheet's text from its bytes: up to the first zero byte, as UTF-8.
    static QString sheetText(QByteArray bytes);

private:
    static QString s_lastApplied;
    static bool s_standardPalette;
    static bool s_custom;
    static int s_appliedCount;
};
