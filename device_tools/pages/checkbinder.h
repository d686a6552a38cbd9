#pragma once

#include "device_tools/pages/fieldbinder.h"

#include <QVector>

#include <utility>

class QCheckBox;

// A check box on exactly when the field is 1 (or, with On::NonZero, any value but 0); a box the
// user changed is stored as 1 or 0.
class CheckBinder : public FieldBinder
{
public:
    enum class On {
        One,
        NonZero,
    };

    CheckBinder(const ShowingGuard &showing, QCheckBox *box, FieldAccess field, On on = On::One);

protected:
    void Fill(quint32 loaded) override;
    quint32 Value() const override;

private:
    QCheckBox *m_box;
    On m_on;
};

// A bit word shown as check boxes, one bit each. Once the user changed a box, the whole word is
// built from the boxes (bits without a box become 0); until then the word is stored as read.
class CheckBitsBinder : public FieldBinder
{
public:
    using Bit = std::pair<QCheckBox *, quint32>;

    CheckBitsBinder(const ShowingGuard &showing, QVector<Bit> boxes, FieldAccess field);

protected:
    void Fill(quint32 loaded) override;
    quint32 Value() const override;

private:
    QVector<Bit> m_boxes;
};
