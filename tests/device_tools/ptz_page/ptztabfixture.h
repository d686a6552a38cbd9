#pragma once

// One PTZ tab of the PTZ Control page, loaded with the page, and its table read back.
#include "tests/device_tools/ptz_page/ptzpagefixture.h"

#include <QStandardItemModel>
#include <QTableView>

namespace ptzfixture {

// The PTZ Control page with its tab T (the tab remembered for the camera) loaded.
template<class T> struct TabPage : Page
{
    TabPage(const QString &mac, T *(FormParamPtz::*tabOf)() const)
        : Page(mac)
        , tabOf(tabOf)
    {
    }
    T *tab() const { return (page.*tabOf)(); }
    bool LoadTab()
    {
        emit page.RequestParam();
        return WaitForLoad(page) && WaitFor([this] { return tab()->IsLoaded(); });
    }
    // Waits for the load an action asked for: its read of getKey reached the camera, whose log
    // was cleared before the action. The read runs on this thread, so once it is logged the load
    // has ended; a busy machine may delay the load's 10 ms timer well past any fixed wait.
    bool Reloaded(SimCamera &camera, const QString &getKey)
    {
        return QTest::qWaitFor([&] { return !camera.log().http(getKey).isEmpty() && tab()->IsLoaded(); },
                               10000);
    }
    template<class W> W *In(const char *name) { return PageWidget<W>(tab(), name); }
    QStringList Column(int column)
    {
        auto *model = qobject_cast<QStandardItemModel *>(In<QTableView>("tableView")->model());
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->item(row, column)->text();
        return texts;
    }
    // The row button of an id: the Delete button (column count - 2) or the Call button (last).
    QPushButton *RowButton(int id, bool call)
    {
        auto *view = In<QTableView>("tableView");
        const int row = Column(0).indexOf(QString::number(id));
        const int column = view->model()->columnCount() - (call ? 1 : 2);
        return row < 0 ? nullptr
                       : qobject_cast<QPushButton *>(view->indexWidget(view->model()->index(row, column)));
    }

    T *(FormParamPtz::*tabOf)() const;
};

} // namespace ptzfixture
