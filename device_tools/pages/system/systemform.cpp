/*
 * Creates the labels, buttons and line edits of a form as children of the given parent, each with
 * an object name. Caption, Indent and TipLabel all start from Text and then set one property.
 * Placing the widget in a layout is left to the caller.
 */
#include "device_tools/pages/system/systemform.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace SystemForm {

QLabel *Caption(QWidget *parent, const char *name, const QString &text, int minWidth)
{
    QLabel *label = Text(parent, name, text, minWidth);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLabel *Indent(QWidget *parent, const char *name, int minWidth)
{
    QLabel *label = Text(parent, name, QString(), minWidth);
    label->setIndent(9);
    return label;
}

QLabel *Text(QWidget *parent, const char *name, const QString &text, int minWidth)
{
    auto *label = new QLabel(text, parent);
    // Read as Latin-1, byte by byte, so names should stay plain ASCII.
    label->setObjectName(QLatin1String(name));
    label->setMinimumWidth(minWidth);
    return label;
}

QLabel *TipLabel(QWidget *parent, int minWidth, bool wordWrap)
{
    // The name is fixed, so two tip lines under one parent cannot be told apart by it.
    QLabel *tip = Text(parent, "label_tipMessage", QString(), minWidth);
    tip->setWordWrap(wordWrap);
    return tip;
}

QPushButton *Button(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

QLineEdit *Field(QWidget *parent, const char *name, int minWidth, bool readOnly)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMinimumWidth(minWidth);
    // A read-only field still lets the user select and copy its text, unlike a disabled one.
    edit->setReadOnly(readOnly);
    return edit;
}

} // namespace SystemForm
