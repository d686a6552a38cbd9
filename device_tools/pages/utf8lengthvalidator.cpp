#include "device_tools/pages/utf8lengthvalidator.h"

Utf8LengthValidator::Utf8LengthValidator(int max_bytes, QObject *parent)
    : QValidator(parent)
    , m_maxBytes(max_bytes)
{
}

QValidator::State Utf8LengthValidator::validate(QString &input, int &) const
{
    return Fits(input, m_maxBytes) ? Acceptable : Invalid;
}

bool Utf8LengthValidator::Fits(const QString &text, int max_bytes)
{
    return text.toUtf8().size() <= max_bytes;
}
