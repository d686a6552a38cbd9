/*
 * Paints a cell in two layers: border and label fill first, then the standard item painting on
 * top.
 */
#include "device_tools/pages/system/delegateinfo.h"

#include "device_tools/appsettings.h"
#include "device_tools/skin/skinloader.h"

#include <QPainter>

DelegateInfo::DelegateInfo(QObject *parent)
    : QStyledItemDelegate(parent)
{
    if (AppSettings::SkinType != SkinLoader::Default) {
        m_border = QColor(SkinLoader::panelColor);
        m_label = QColor(SkinLoader::darkColorStart);
    } else {
        m_border = QColor(220, 220, 220, 255);
        m_label = QColor(232, 232, 232, 200);
    }
}

void DelegateInfo::paint(QPainter *painter, const QStyleOptionViewItem &option,
                         const QModelIndex &index) const
{
    // The save and restore pair keeps the border pen from reaching the base painting.
    painter->save();
    painter->setPen(QPen(m_border, 1));
    painter->drawRect(option.rect);
    if (index.column() % 2 == 0)
        painter->fillRect(option.rect, m_label);
    painter->restore();
    // The base call comes last; run earlier, its text would lie under the label fill.
    QStyledItemDelegate::paint(painter, option, index);
}
