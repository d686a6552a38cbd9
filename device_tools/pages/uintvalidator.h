#pragma once

#include <QValidator>

// Whole numbers from min to max in plain decimal: digits only, no sign, no leading zero.
class UIntValidator : public QValidator
{
public:
    UIntValidator(quint32 min, quint32 max, QObject *parent = nullptr);

    State validate(QString &input, int &pos) const override;
    // Characters of the largest number.
    int Width() const;

private:
    quint32 m_min;
    quint32 m_max;
};
