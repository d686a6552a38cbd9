#pragma once

#include <QString>

#include <cstddef>
#include <cstring>

// A record's fixed text field as UTF-8: up to its first zero byte, never past the field.
template<size_t N> QString RecordText(const char (&field)[N])
{
    return QString::fromUtf8(field, int(strnlen(field, N)));
}
