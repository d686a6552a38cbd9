#pragma once

#include <QVector>
#include <QtGlobal>

class QComboBox;

// The item tables of the Export tab's option combos: each row a text and the value the combo
// item carries under Qt::UserRole. Rules read values, never indexes.
struct ExportOption
{
    const char *text; // source text in the context "FormTabParamExport"
    quint32 value;
};

class ExportOptionTables
{
public:
    enum Table { Language, LightMode, Sensor, DomeType, FontSize, Colour, SensorFlip };

    static const QVector<ExportOption> &Rows(Table table);
    // Clears the combo and inserts one item per row, texts translated except the sensor names.
    static void Fill(QComboBox *combo, Table table);
    // The index of the first item whose value is value, or -1.
    static int IndexOfValue(const QComboBox *combo, quint32 value);
    // The value of the combo's current item (0 when none).
    static quint32 CurrentValue(const QComboBox *combo);
};
