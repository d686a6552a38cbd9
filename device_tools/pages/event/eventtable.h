#pragma once

#include <QStringList>

class QCheckBox;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QWidget;

// The tables of the event pages: a view over its model with one header per column, and the
// check boxes in their cells.
namespace EventTable {

// The view shows the model: the headers as given, stretched columns, whole rows selected one at
// a time, nothing edited in place, no row numbers.
void Setup(QTableView *view, QStandardItemModel *model, const QStringList &headers);
// A check box centred in its cell; "id" is the index of what it switches, not its row.
QCheckBox *CentredBox(int id, QWidget *parent);
// A row's "Edit" button: the pen glyph of the icon font; "id" is the index of what it opens.
QPushButton *EditButton(int id, QWidget *parent);

} // namespace EventTable
