#pragma once

#include <QStandardItem>
#include <QString>

// A list cell that sorts its text in natural order: digit runs compare as numbers, so "9" comes
// before "10" and 192.168.1.9 before 192.168.1.10, whatever the process locale.
class QRZSortStandardItem : public QStandardItem
{
public:
    using QStandardItem::QStandardItem;
    ~QRZSortStandardItem() override;

    bool operator<(const QStandardItem &other) const override;

    // Negative, 0 or positive as a sorts before, with or after b.
    static int Compare(const QString &a, const QString &b);
};
