#pragma once

#include "device_tools/pages/fieldbinder.h"

class QLineEdit;
class UIntValidator;

// Unsigned decimal text within a range that the field can hold: the line edit takes digits
// only, no leading zero, and as many characters as the largest value has.
class NumberBinder : public FieldBinder
{
public:
    NumberBinder(const ShowingGuard &showing, QLineEdit *edit, FieldAccess field, quint32 min, quint32 max);

    // The text is a number in range.
    bool HasValue() const;
    // Shows the loaded value again (inside the page's showing scope).
    void Restore();
    // A value of 0 (no value) shows as an empty field.
    void SetEmptyForZero(bool on) { m_emptyForZero = on; }

protected:
    void Fill(quint32 loaded) override;
    // The loaded value while the text is not a number in range.
    quint32 Value() const override;

private:
    QLineEdit *m_edit;
    bool m_emptyForZero = false;
};
