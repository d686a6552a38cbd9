/*
 * Ties check boxes to numeric fields: Fill shows a loaded number, Value gives the number the boxes
 * stand for, and each toggle is reported through Changed. One binder handles a single box, the
 * other a word with a mask for each box.
 */
#include "device_tools/pages/checkbinder.h"

#include <QCheckBox>

CheckBinder::CheckBinder(const ShowingGuard &showing, QCheckBox *box, FieldAccess field, On on)
    : FieldBinder(showing, std::move(field))
    , m_box(box)
    , m_on(on)
{
    Watch(QObject::connect(box, &QCheckBox::toggled, box, [this]() { Changed(); }));
}

void CheckBinder::Fill(quint32 loaded)
{
    // A loaded 2 leaves the box off with On::One and turns it on with On::NonZero.
    m_box->setChecked(m_on == On::NonZero ? loaded != 0 : loaded == 1);
}

quint32 CheckBinder::Value() const
{
    return m_box->isChecked() ? 1 : 0;
}

CheckBitsBinder::CheckBitsBinder(const ShowingGuard &showing, QVector<Bit> boxes, FieldAccess field)
    : FieldBinder(showing, std::move(field))
    , m_boxes(std::move(boxes))
{
    for (const Bit &bit : qAsConst(m_boxes))
        Watch(QObject::connect(bit.first, &QCheckBox::toggled, bit.first, [this]() { Changed(); }));
}

void CheckBitsBinder::Fill(quint32 loaded)
{
    // With the masks 1 and 4, a loaded 6 ticks only the second box.
    for (const Bit &bit : qAsConst(m_boxes))
        bit.first->setChecked((loaded & bit.second) != 0);
}

quint32 CheckBitsBinder::Value() const
{
    quint32 word = 0;
    for (const Bit &bit : qAsConst(m_boxes)) {
        if (bit.first->isChecked())
            word |= bit.second;
    }
    return word;
}
