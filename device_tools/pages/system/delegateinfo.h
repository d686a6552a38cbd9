#pragma once

#include <QColor>
#include <QStyledItemDelegate>

// Draws the cells of the information tables: a border round every cell and a fill under the labels
// (even columns). The colours come from the skin in force when the delegate is made.
class DelegateInfo : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit DelegateInfo(QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    QColor borderColor() const { return m_border; }
    QColor labelColor() const { return m_label; }

private:
    QColor m_border;
    QColor m_label;
};
