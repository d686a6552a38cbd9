/*
 * Builds tables out of stock Qt parts: names are items of a standard model, while check boxes are
 * index widgets laid over cells of the view. Setup has to run before FillActions, because it
 * attaches the model whose indexes place the boxes and gives it its columns. Boxes and buttons
 * carry the index of their subject in the dynamic property "id", so a slot can tell them apart
 * whatever their row.
 */
#include "device_tools/pages/event/eventtable.h"

#include "device_tools/widgets/iconhelper.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QTableView>

namespace EventTable {

void Setup(QTableView *view, QStandardItemModel *model, const QStringList &headers)
{
    // The columns must exist first: the model refuses a header for a section beyond its column
    // count.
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

QList<QCheckBox *> FillActions(QTableView *view, QStandardItemModel *model, const NSD_ACTION_CFG_S &actions,
                               const std::function<bool(const NSD_ACTION_S &)> &shows,
                               const std::function<bool(int index)> &linked, QWidget *parent)
{
    // Removing the rows keeps the columns and headers from Setup, which clear() would drop as
    // well.
    model->removeRows(0, model->rowCount());
    QList<QCheckBox *> boxes;
    for (int i = 0; i < NSD_ACTION_COUNT; ++i) {
        const NSD_ACTION_S &action = actions.action[i];
        if (!shows(action))
            continue;
        // Counts shown actions only: with action 0 hidden and action 1 shown, action 1 lands in
        // row 0 with id 1.
        const int row = boxes.size();
        const char *name = action.action_name;
        auto *item
            = new QStandardItem(QString::fromUtf8(name, int(qstrnlen(name, sizeof action.action_name))));
        item->setData(int(Qt::AlignHCenter | Qt::AlignVCenter), Qt::TextAlignmentRole);
        // Setting the item adds the row; before that the index for column 1 would be invalid and
        // the box would not be placed.
        model->setItem(row, 0, item);
        QCheckBox *box = CentredBox(i, parent);
        view->setIndexWidget(model->index(row, 1), box);
        box->setChecked(linked(i));
        boxes << box;
    }
    return boxes;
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
