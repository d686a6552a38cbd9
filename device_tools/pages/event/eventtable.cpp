#include "device_tools/pages/event/eventtable.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

namespace EventTable {

void Setup(QTableView *view, QStandardItemModel *model, const QStringList &headers)
{
    model->setColumnCount(headers.size());
    for (int column = 0; column < headers.size(); ++column)
        model->setHeaderData(column, Qt::Horizontal, headers[column], Qt::EditRole);
    view->setModel(model);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->resizeColumnsToContents();
    view->verticalHeader()->hide();
}

QCheckBox *CentredBox(int id, QWidget *parent)
{
    auto *box = new QCheckBox(parent);
    box->setProperty("id", id);
    box->setStyleSheet(QStringLiteral(
        "QCheckBox::indicator{ subcontrol-position:center  center;width: 25px;height: 25px;}"));
    return box;
}

} // namespace EventTable
