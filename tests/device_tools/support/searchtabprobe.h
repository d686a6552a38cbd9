#pragma once

// Reads the Search tab's device list as the user sees it.
//
//     QCOMPARE(SearchTabMacs(tab), QStringList({ "00:1A:2B:3C:4D:02" }));
//     QVERIFY(SearchTabOnline(tab, 0));

#include "device_tools/formtabsearch.h"
#include "device_tools/widgets/deviceicons.h"

#include <QImage>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QStringList>

// The MAC column, row by row.
inline QStringList SearchTabMacs(const FormTabSearch *tab)
{
    QStringList macs;
    for (int row = 0; row < tab->model()->rowCount(); ++row)
        macs << tab->model()->item(row, FormTabSearch::ColMac)->text();
    return macs;
}

// The row that lists mac, -1 for none.
inline int SearchTabRow(const FormTabSearch *tab, const QString &mac)
{
    return SearchTabMacs(tab).indexOf(mac);
}

inline QString SearchTabText(const FormTabSearch *tab, int row, int column)
{
    const QStandardItem *cell = tab->model()->item(row, column);
    return cell ? cell->text() : QString();
}

inline bool SameIcon(const QIcon &a, const QIcon &b)
{
    return a.pixmap(16, 16).toImage() == b.pixmap(16, 16).toImage();
}

// The row's icon is the online one (offline when false).
inline bool SearchTabOnline(const FormTabSearch *tab, int row)
{
    return SameIcon(tab->model()->item(row, FormTabSearch::ColIndex)->icon(), DeviceIcons::netState(1));
}
