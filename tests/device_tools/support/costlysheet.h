#pragma once

#include "device_tools/skin/skinloader.h"

#include <QString>
#include <QStringList>

// Style sheets built to cost Qt the most: every selector a chain of compound selectors that all
// match any enabled widget (so Qt walks each one up the widget tree), in rules of several selectors
// with many declarations, each kept once per matching selector.
struct CostlySheetShape
{
    int rules = 1;
    int selectorsPerRule = 1;
    int compoundsPerSelector = 1;
    int declarationsPerRule = 1;
};

// The costly rules, then the eight colour keys a custom sheet needs.
inline QString costlySheet(const CostlySheetShape &shape)
{
    // An unknown property first: Qt logs it for every widget and state it builds a look for.
    static const char *const kDeclarations[] = {
        "qv-note: @N",
        "color: #@C",
        "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #@C, stop:1 #000000)",
        "border: 1px solid #@C",
        "border-radius: @Npx",
        "padding: @Npx @Npx",
        "margin: 1px",
        "font: @Npx \"Sans\"",
        "min-height: @Npx",
        "selection-background-color: #@C",
    };
    const int kinds = int(sizeof kDeclarations / sizeof kDeclarations[0]);
    const QStringList combinators { QStringLiteral(" "), QStringLiteral(" > ") };
    QString sheet;
    for (int r = 0; r < shape.rules; ++r) {
        for (int s = 0; s < shape.selectorsPerRule; ++s) {
            if (s > 0)
                sheet += QStringLiteral(",\n");
            for (int c = 0; c < shape.compoundsPerSelector; ++c) {
                if (c > 0)
                    sheet += c == shape.compoundsPerSelector - 1 ? combinators.at(1) : combinators.at(0);
                sheet += QStringLiteral("QWidget[enabled=\"true\"]");
            }
            sheet += s % 2 ? QStringLiteral(":hover") : QStringLiteral(":!pressed");
        }
        sheet += QStringLiteral(" {\n");
        for (int d = 0; d < shape.declarationsPerRule; ++d) {
            const QString color
                = QStringLiteral("%1").arg((r * 131 + d * 7) % 0xFFFFFF, 6, 16, QLatin1Char('0'));
            sheet += QStringLiteral("    ")
                + QString::fromLatin1(kDeclarations[d % kinds])
                      .replace(QStringLiteral("@C"), color)
                      .replace(QStringLiteral("@N"), QString::number(10 + (r + d) % 9))
                + QStringLiteral(";\n");
        }
        sheet += QStringLiteral("}\n");
    }
    static const char *const kColors[]
        = { "#000000", "#F0F0F0", "#A9A9A9", "#E4E4E4", "#A2A2A2", "#DBDBDB", "#C1C1C1", "#46A9FF" };
    for (int i = 0; i < SkinLoader::colorKeys().size(); ++i)
        sheet += QStringLiteral("/*%1%2*/\n").arg(SkinLoader::colorKeys().at(i), QLatin1String(kColors[i]));
    return sheet;
}
