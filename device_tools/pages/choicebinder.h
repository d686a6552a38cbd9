#pragma once

#include "device_tools/pages/fieldbinder.h"

#include <QPair>
#include <QString>
#include <QVector>

class QComboBox;

// A combo box filled from a camera's list, its items carrying the values as item data.
//
// A loaded value the list lacks (an empty list included) is shown as one extra item that stays
// selected, so that a save the user did not touch writes it back unchanged; the next fill takes
// that item away again. Pages whose rows
// follow list positions, or that replace such a value on purpose, switch the extra item off:
// then the current item stays as the list left it.
class ChoiceBinder : public FieldBinder
{
public:
    // An item's text for a value; a null text leaves the value out of the list.
    using TextOf = std::function<QString(quint32 value)>;
    using Names = QVector<QPair<QString, quint32>>;

    ChoiceBinder(const ShowingGuard &showing, QComboBox *box, FieldAccess field, TextOf textOf);

    // Texts from a (text, value) table; values outside it are not offered.
    static TextOf FromNames(const Names &names);
    // The value plus offset in decimal, e.g. 8000 -> "8000", or level 2 -> "3" with offset 1.
    static TextOf Decimal(quint32 offset = 0);

    // Clears the box and adds one item per offered value, in the list's order. Call inside the
    // page's showing scope, before Show().
    void SetList(const QVector<quint32> &values);
    void SetExtraItem(bool on) { m_extraItem = on; }

protected:
    void Fill(quint32 loaded) override;
    quint32 Value() const override;

private:
    QComboBox *m_box;
    TextOf m_textOf;
    bool m_extraItem = true;
    bool m_hasExtra = false; // the box's last item is the extra one
};
