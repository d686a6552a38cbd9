/*
 * Supplies the choices of the export combos and moves their values in and out of the widgets.
 * Fill() turns a table into combo items that carry the value as item data. IndexOfValue() then
 * finds the item for a stored value, and CurrentValue() reads the chosen one back. Because the
 * value travels with the item, rows can be reordered without changing what a choice means.
 */
#include "device_tools/pages/export/exportoptiontables.h"

#include <QComboBox>
#include <QCoreApplication>

namespace {

// The macro only marks a text for translation and leaves the literal as it is; Fill() translates
// it later. The values have gaps, so Japanese is row 3 with value 5, and value 4 has no row.
const QVector<ExportOption> kLanguage = {
    { QT_TRANSLATE_NOOP("FormTabParamExport", "Chinese"), 1 },
    { QT_TRANSLATE_NOOP("FormTabParamExport", "English"), 2 },
    { QT_TRANSLATE_NOOP("FormTabParamExport", "Russian"), 3 },
    { QT_TRANSLATE_NOOP("FormTabParamExport", "Japanese"), 5 },
    { QT_TRANSLATE_NOOP("FormTabParamExport", "German"), 6 },
    { QT_TRANSLATE_NOOP("FormTabParamExport", "Polish"), 9 },
    { QT_TRANSLATE_NOOP("FormTabParamExport", "Chinese_traditional"), 10 },
    { QT_TRANSLATE_NOOP("FormTabParamExport", "Turkish"), 14 },
    { QT_TRANSLATE_NOOP("FormTabParamExport", "Italian"), 15 },
    { QT_TRANSLATE_NOOP("FormTabParamExport", "Korean"), 16 },
    { QT_TRANSLATE_NOOP("FormTabParamExport", "Ukraine"), 19 },
    { QT_TRANSLATE_NOOP("FormTabParamExport", "Kyrgyz"), 20 },
};
// Here 0 is a real choice, not a sign of a missing value.
const QVector<ExportOption> kLightMode = {
    { QT_TRANSLATE_NOOP("FormTabParamExport", "None"), 0 },
    { QT_TRANSLATE_NOOP("FormTabParamExport", "Infrared brightness"), 2 },
    { QT_TRANSLATE_NOOP("FormTabParamExport", "White brightness"), 4 },
    { QT_TRANSLATE_NOOP("FormTabParamExport", "Smart brightness"), 6 },
};
// Sensor names are product names and stay untranslated.
const QVector<ExportOption> kSensor = {
    { "IMX335", 27 },  { "IMX415", 35 },  { "GC4653", 47 }, { "IMX577", 50 }, { "SC830AI", 51 },
    { "SC4336P", 52 }, { "OV12D40", 53 }, { "GC5623", 55 }, { "GC8613", 56 }, { "SC2337P", 57 },
};
// Each value is a different single bit. The highest, 0x80000000, does not fit a signed 32-bit int,
// so the values must stay unsigned on their way through the combo.
const QVector<ExportOption> kDomeType = {
    { QT_TRANSLATE_NOOP("FormTabParamExport", "Kestrel"), 0x10000 },
    { QT_TRANSLATE_NOOP("FormTabParamExport", "Osprey"), 0x20000 },
    { QT_TRANSLATE_NOOP("FormTabParamExport", "Heron"), 0x40000 },
    { QT_TRANSLATE_NOOP("FormTabParamExport", "Plover"), 0x80000 },
    { QT_TRANSLATE_NOOP("FormTabParamExport", "Merlin"), 0x100000 },
    { QT_TRANSLATE_NOOP("FormTabParamExport", "Egret"), 0x200000 },
    { QT_TRANSLATE_NOOP("FormTabParamExport", "Lapwing"), 0x40000000 },
    { QT_TRANSLATE_NOOP("FormTabParamExport", "Harrier"), 0x80000000u },
    { QT_TRANSLATE_NOOP("FormTabParamExport", "Falcon"), 0x20000000 },
};
// Listed by size rather than by value: Small comes first with value 2, and Medium has value 0.
const QVector<ExportOption> kFontSize = {
    { QT_TRANSLATE_NOOP("FormTabParamExport", "Small"), 2 },
    { QT_TRANSLATE_NOOP("FormTabParamExport", "Medium"), 0 },
    { QT_TRANSLATE_NOOP("FormTabParamExport", "Large"), 1 },
    { QT_TRANSLATE_NOOP("FormTabParamExport", "X-large"), 3 },
};
const QVector<ExportOption> kColour = {
    { QT_TRANSLATE_NOOP("FormTabParamExport", "Black"), 1 },
    { QT_TRANSLATE_NOOP("FormTabParamExport", "Red"), 2 },
    { QT_TRANSLATE_NOOP("FormTabParamExport", "White"), 8 },
};
const QVector<ExportOption> kSensorFlip = {
    { QT_TRANSLATE_NOOP("FormTabParamExport", "Not Support"), 0 },
    { QT_TRANSLATE_NOOP("FormTabParamExport", "Support"), 1 },
};

} // namespace

// The references stay valid for the rest of the program. The tables are built during static
// initialization, so another file's static initializer must not rely on them.
const QVector<ExportOption> &ExportOptionTables::Rows(Table table)
{
    switch (table) {
    case Language:
        return kLanguage;
    case LightMode:
        return kLightMode;
    case Sensor:
        return kSensor;
    case DomeType:
        return kDomeType;
    case FontSize:
        return kFontSize;
    case Colour:
        return kColour;
    // Leaves the switch for the return below, which also gives a value outside the enum a table.
    case SensorFlip:
        break;
    }
    return kSensorFlip;
}

// Clearing the combo and adding the first item both change the current index, so slots connected
// to that signal run during the fill; block the signals if they must not.
void ExportOptionTables::Fill(QComboBox *combo, Table table)
{
    combo->clear();
    for (const ExportOption &row : Rows(table)) {
        // The context has to match the one in the table macros, or the lookup finds no translation
        // and returns the source text.
        const QString text = table == Sensor ? QString::fromLatin1(row.text)
                                             : QCoreApplication::translate("FormTabParamExport", row.text);
        // addItem() stores this under Qt::UserRole, the role the two readers below use.
        combo->addItem(text, QVariant(uint(row.value)));
    }
}

// In a combo filled with Language, value 5 gives index 3 and value 4 gives -1. Passing -1 on to
// setCurrentIndex() deselects the item.
int ExportOptionTables::IndexOfValue(const QComboBox *combo, quint32 value)
{
    for (int i = 0; i < combo->count(); ++i) {
        // Item data that is not a number converts to 0, so an item added without data would match
        // value 0.
        if (combo->itemData(i, Qt::UserRole).toUInt() == value)
            return i;
    }
    return -1;
}

quint32 ExportOptionTables::CurrentValue(const QComboBox *combo)
{
    // 0 can also be the value of a real item, such as Medium, so check currentIndex() where an
    // empty selection matters.
    return combo->currentData(Qt::UserRole).toUInt();
}
