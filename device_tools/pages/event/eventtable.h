#pragma once

#include "device_protocol/paramaction.h"

#include <QList>
#include <QStringList>

#include <functional>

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
// Rebuilds the table of alarm actions: a row per action that shows (in action order) with its
// name, read to the first zero byte or the end of the field, and a centred box whose "id" is the
// action index, ticked when linked says so. The boxes, in row order; fill inside the showing
// scope, so that the ticks are not taken for the user's.
QList<QCheckBox *> FillActions(QTableView *view, QStandardItemModel *model, const NSD_ACTION_CFG_S &actions,
                               const std::function<bool(const NSD_ACTION_S &)> &shows,
                               const std::function<bool(int index)> &linked, QWidget *parent);

// A row's "Edit" button: the pen glyph of the icon font; "id" is the index of what it opens.
QPushButton *EditButton(int id, QWidget *parent);

} // namespace EventTable
