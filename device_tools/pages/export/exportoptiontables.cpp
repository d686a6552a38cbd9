#include "device_tools/pages/export/exportoptiontables.h"

#include <QComboBox>
#include <QCoreApplication>

namespace {

#define OPT(text) QT_TRANSLATE_NOOP("FormTabParamExport", text)

const QVector<ExportOption> kLanguage = {
    { OPT("Chinese"), 1 },
    { OPT("English"), 2 },
    { OPT("Russian"), 3 },
    { OPT("Japanese"), 5 },
    { OPT("German"), 6 },
    { OPT("Polish"), 9 },
    { OPT("Chinese_traditional"), 10 },
    { OPT("Turkish"), 14 },
    { OPT("Italian"), 15 },
    { OPT("Korean"), 16 },
    { OPT("Ukraine"), 19 },
    { OPT("Kyrgyz"), 20 },
};
const QVector<ExportOption> kLightMode = {
    { OPT("None"), 0 },
    { OPT("Infrared brightness"), 2 },
    { OPT("White brightness"), 4 },
    { OPT("Smart brightness"), 6 },
};
// Sensor names are product names and stay untranslated.
const QVector<ExportOption> kSensor = {
    { "IMX335", 27 },  { "IMX415", 35 },  { "GC4653", 47 }, { "IMX577", 50 }, { "SC830AI", 51 },
    { "SC4336P", 52 }, { "OV12D40", 53 }, { "GC5623", 55 }, { "GC8613", 56 }, { "SC2337P", 57 },
};
const QVector<ExportOption> kDomeType = {
    { OPT("Kestrel"), 0x10000 },    { OPT("Osprey"), 0x20000 },      { OPT("Heron"), 0x40000 },
    { OPT("Plover"), 0x80000 },     { OPT("Merlin"), 0x100000 },     { OPT("Egret"), 0x200000 },
    { OPT("Lapwing"), 0x40000000 }, { OPT("Harrier"), 0x80000000u }, { OPT("Falcon"), 0x20000000 },
};
const QVector<ExportOption> kFontSize = {
    { OPT("Small"), 2 },
    { OPT("Medium"), 0 },
    { OPT("Large"), 1 },
    { OPT("X-large"), 3 },
};
const QVector<ExportOption> kColour = {
    { OPT("Black"), 1 },
    { OPT("Red"), 2 },
    { OPT("White"), 8 },
};
const QVector<ExportOption> kSensorFlip = {
    { OPT("Not Support"), 0 },
    { OPT("Support"), 1 },
};

#undef OPT

} // namespace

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
    case SensorFlip:
        break;
    }
    return kSensorFlip;
}

void ExportOptionTables::Fill(QComboBox *combo, Table table)
{
    combo->clear();
    for (const ExportOption &row : Rows(table)) {
        const QString text = table == Sensor ? QString::fromLatin1(row.text)
                                             : QCoreApplication::translate("FormTabParamExport", row.text);
        combo->addItem(text, QVariant(uint(row.value)));
    }
}

int ExportOptionTables::IndexOfValue(const QComboBox *combo, quint32 value)
{
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemData(i, Qt::UserRole).toUInt() == value)
            return i;
    }
    return -1;
}

quint32 ExportOptionTables::CurrentValue(const QComboBox *combo)
{
    return combo->currentData(Qt::UserRole).toUInt();
}
