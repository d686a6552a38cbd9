/*
 * Checks the encoded length first and asks the inner validator, if there is one, only about text
 * that fits.
 */
#include "device_tools/pages/utf8lengthvalidator.h"

Utf8LengthValidator::Utf8LengthValidator(int max_bytes, QObject *parent)
    : QValidator(parent)
    , m_maxBytes(max_bytes)
{
}

Utf8LengthValidator::Utf8LengthValidator(int max_bytes, const QValidator *inner, QObject *parent)
    : QValidator(parent)
    , m_maxBytes(max_bytes)
    , m_inner(inner)
{
}

QValidator::State Utf8LengthValidator::validate(QString &input, int &pos) const
{
    // With a limit of 3, "aé" fits and "éé", 4 bytes, does not.
    if (!Fits(input, m_maxBytes))
        return Invalid;
    return m_inner ? m_inner->validate(input, pos) : Acceptable;
}

bool Utf8LengthValidator::Fits(const QString &text, int max_bytes)
{
    return text.toUtf8().size() <= max_bytes;
}
