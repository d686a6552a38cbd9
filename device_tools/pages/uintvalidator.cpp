/*
 * Judges a number as it is typed: text that could still grow into range is Intermediate, and text
 * that cannot is Invalid.
 */
#include "device_tools/pages/uintvalidator.h"

UIntValidator::UIntValidator(quint32 min, quint32 max, QObject *parent)
    : QValidator(parent)
    , m_min(min)
    , m_max(max)
{
}

QValidator::State UIntValidator::validate(QString &input, int &) const
{
    if (input.isEmpty())
        return Intermediate;
    // This also keeps the conversion below from overflowing, as a quint32 has at most 10 digits.
    if (input.size() > Width())
        return Invalid;
    for (const QChar c : input) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return Invalid;
    }
    if (input.size() > 1 && input.at(0) == QLatin1Char('0'))
        return Invalid;
    const quint64 value = input.toULongLong();
    if (value > m_max)
        return Invalid; // more digits only make it larger
    // With 10 to 500, "4" is Intermediate and "45" Acceptable.
    return value < m_min ? Intermediate : Acceptable;
}

int UIntValidator::Width() const
{
    return QString::number(m_max).size();
}
