#pragma once

#include <QGridLayout>
#include <QLabel>
#include <QString>
#include <QWidget>

// Rows of the small popups: a right-aligned label at least 100 pixels wide, then its field(s),
// each at least 200 x 30 pixels.
namespace PopupGrid {

inline QLabel *AddLabel(QGridLayout *grid, int row, const char *name, const QString &text = QString())
{
    auto *label = new QLabel(text);
    label->setObjectName(QLatin1String(name));
    label->setMinimumWidth(100);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(label, row, 0);
    return label;
}

template<class Field> Field *AddField(QGridLayout *grid, int row, int column, const char *name)
{
    auto *field = new Field;
    field->setObjectName(QLatin1String(name));
    field->setMinimumSize(200, 30);
    grid->addWidget(field, row, column);
    return field;
}

// The tip line: 300 x 30 pixels, word wrap.
inline QLabel *AddTip(QGridLayout *grid, int row, const char *labelName, const char *tipName)
{
    AddLabel(grid, row, labelName);
    auto *tip = new QLabel;
    tip->setObjectName(QLatin1String(tipName));
    tip->setFixedSize(300, 30);
    tip->setWordWrap(true);
    grid->addWidget(tip, row, 1, 1, 2);
    return tip;
}

} // namespace PopupGrid
