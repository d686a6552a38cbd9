#include "device_tools/pages/event/eventtable.h"

#include "device_tools/widgets/iconhelper.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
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

QPushButton *EditButton(int id, QWidget *parent)
{
    constexpr int kEditGlyph = 0xF044;
    constexpr int kGlyphPixels = 14;
    IconHelper::setFontIndex(1);
    IconHelper::iconFor(0xF000);
    auto *edit = new QPushButton(parent);
    edit->setProperty("id", id);
    IconHelper::setButtonIcon(edit, kEditGlyph, kGlyphPixels);
    return edit;
}

} // namespace EventTable
