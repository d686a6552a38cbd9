/*
 * Builds the tables of the PTZ tabs and turns clicks on their row buttons into camera commands.
 * AppendRow stores the row's id on both buttons; DeleteRow and CallRow read it back and hand it to
 * PtzCommand.
 */
#include "device_tools/pages/ptz/ptztable.h"

#include "device_tools/widgets/iconhelper.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

namespace {

constexpr int kDeleteIcon = 0xf056;
constexpr int kCallIcon = 0xf144;
constexpr int kIconPixels = 18;

QPushButton *RowButton(QWidget *owner, int id, int icon)
{
    auto *button = new QPushButton(owner);
    // The id is kept twice: as a number for the commands, and as text in the object name for
    // TakeRow's search.
    button->setProperty("id", id);
    button->setObjectName(QString::number(id));
    IconHelper::setButtonIcon(button, icon, kIconPixels);
    return button;
}

} // namespace

void PtzTable::Setup(QTableView *view, QStandardItemModel *model, const QStringList &headers)
{
    model->setColumnCount(headers.size());
    model->setHorizontalHeaderLabels(headers);
    view->setModel(model);
    // The columns share the width: a rounding pixel left over would only bring a scroll bar.
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->verticalHeader()->hide();
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
}

void PtzTable::Clear(QStandardItemModel *model)
{
    IconHelper::setFontIndex(1);
    model->removeRows(0, model->rowCount());
}

std::pair<QPushButton *, QPushButton *> PtzTable::AppendRow(QTableView *view, QStandardItemModel *model,
                                                            int id, const QStringList &texts, QWidget *owner)
{
    QList<QStandardItem *> items;
    for (const QString &text : texts)
        items << new QStandardItem(text);
    // Empty items make the cells the buttons cover: with two texts these are columns 2 and 3.
    items << new QStandardItem << new QStandardItem;
    const int row = model->rowCount();
    model->appendRow(items);
    const std::pair<QPushButton *, QPushButton *> buttons { RowButton(owner, id, kDeleteIcon),
                                                            RowButton(owner, id, kCallIcon) };
    // The row has to be in the model by now, since an index for a missing row is invalid. The view
    // takes ownership of the button.
    view->setIndexWidget(model->index(row, texts.size()), buttons.first);
    view->setIndexWidget(model->index(row, texts.size() + 1), buttons.second);
    return buttons;
}

int PtzTable::TakeRow(QStandardItemModel *model, const QObject *button)
{
    // The exact match keeps id 1 from finding row 10, and it relies on the id being the text in
    // column 0. Row numbers shift after a deletion, so none is stored.
    const QList<QStandardItem *> rows = model->findItems(button->objectName(), Qt::MatchExactly, 0);
    if (!rows.isEmpty())
        model->removeRow(rows.first()->row());
    return button->property("id").toInt();
}

bool PtzTable::DeleteRow(QStandardItemModel *model, const QObject *button, const QString &mac,
                         PtzCommand::Deletion what)
{
    if (!button)
        return false;
    // TakeRow runs as an argument, before anything is sent, so the row stays gone even if the
    // camera cannot be reached.
    return !PtzCommand::Delete(mac, what, TakeRow(model, button)).isEmpty();
}

void PtzTable::CallRow(const QObject *button, const QString &mac, PtzCommand::Code code)
{
    if (button)
        PtzCommand::Send(mac, code, button->property("id").toInt(), 0);
}
