#pragma once

#include <QString>
#include <Qt>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Widgets of the system pages, which lay their forms out in code: each named as the page's form
// names it, with the widths those forms give.
namespace SystemForm {

// A field's caption, right-aligned and vertically centred.
QLabel *Caption(QWidget *parent, const char *name, const QString &text, int minWidth);
// The empty label that indents a row of buttons or boxes under the captions.
QLabel *Indent(QWidget *parent, const char *name, int minWidth);
// A plain label, such as a unit or a separator.
QLabel *Text(QWidget *parent, const char *name, const QString &text, int minWidth = 0);
// The page's tip line.
QLabel *TipLabel(QWidget *parent, int minWidth, bool wordWrap);
QPushButton *Button(QWidget *parent, const char *name, const QString &text);
QLineEdit *Field(QWidget *parent, const char *name, int minWidth, bool readOnly = false);

} // namespace SystemForm
