/*
 * Shows a field's number as the selected item of a combo box. SetList builds the items, Fill
 * selects the loaded value and Value reads the number back from the item data. Both SetList and
 * Fill keep m_hasExtra in step with the box's last item.
 */
#include "device_tools/pages/choicebinder.h"

#include <QComboBox>

ChoiceBinder::ChoiceBinder(const ShowingGuard &showing, QComboBox *box, FieldAccess field, TextOf textOf)
    : FieldBinder(showing, std::move(field))
    , m_box(box)
    , m_textOf(std::move(textOf))
{
    Watch(QObject::connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), box,
                           [this]() { Changed(); }));
}

ChoiceBinder::TextOf ChoiceBinder::FromNames(const Names &names)
{
    // The table is copied into the function, so it may outlive the caller's names.
    return [names](quint32 value) {
        for (const auto &name : names) {
            if (name.second == value)
                return name.first;
        }
        return QString();
    };
}

ChoiceBinder::TextOf ChoiceBinder::Decimal(quint32 offset)
{
    // The sum is made in 64 bits: 4294967295 with offset 1 gives "4294967296" instead of wrapping
    // to "0".
    return [offset](quint32 value) { return QString::number(quint64(value) + offset); };
}

void ChoiceBinder::SetList(const QVector<quint32> &values)
{
    m_box->clear();
    // clear removed the extra item as well; a flag left set would make the next Fill delete a real
    // item.
    m_hasExtra = false;
    for (quint32 value : values) {
        const QString text = m_textOf(value);
        if (!text.isNull())
            m_box->addItem(text, value);
    }
}

void ChoiceBinder::Fill(quint32 loaded)
{
    if (m_hasExtra) {
        m_box->removeItem(m_box->count() - 1);
        m_hasExtra = false;
    }
    for (int i = 0; i < m_box->count(); ++i) {
        if (m_box->itemData(i).toUInt() == loaded) {
            m_box->setCurrentIndex(i);
            return;
        }
    }
    if (!m_extraItem)
        return;
    const QString text = m_textOf(loaded);
    m_box->addItem(text.isNull() ? QString::number(loaded) : text, loaded);
    m_box->setCurrentIndex(m_box->count() - 1);
    m_hasExtra = true;
}

quint32 ChoiceBinder::Value() const
{
    // With nothing selected, the loaded value is returned rather than the 0 that empty item data
    // would give.
    return m_box->currentIndex() < 0 ? Loaded() : m_box->currentData().toUInt();
}
